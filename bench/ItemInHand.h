#pragma once

#include "app/Game.h"
#include "core/WeaponType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"

/// The gameplay scene of the shipped content with one item in hand, played as the game plays
/// it, past the loading panel that covers the screen for its first 4 s.
struct ItemInHand {
    static constexpr double kFrame = 1.0 / 60;

    app::Game game{app::GameOptions{PRANK_CONTENT_DIR, {}, true}};
    engine::World& world = game.world();

    ItemInHand(WeaponType kind, int id) {
        // As in the window: nothing keeps the trace, so nothing builds its entries.
        world.trace().KeepNothing();
        game.Start();
        engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(kind));
        MS_GameManger::GunId = id;
        world.LoadScene("Gameplay");
        world.Run(4.5, kFrame);
    }
    /// The reload or recharge panel's button, as a player taps it.
    void Reload() {
        engine::GameObject* button = world.FindPath("Canvas/ReloadPanel/Body/Reload");
        if (button && button->activeInHierarchy()) {
            world.RunBetweenFrames([&] { button->GetComponent<engine::Button>()->Click(); });
        }
        world.Run(1.0, kFrame);
    }
};
