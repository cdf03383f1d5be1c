#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Picture.h"
#include "app/RenderStats.h"
#include "app/Screenshot.h"
#include "core/WeaponType.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "support/LoadingPanelWait.h"
#include "support/SceneLookup.h"

/// The whole game on its shipped content, headless, played through the gameplay scene as a
/// player plays it: the item picked as the item selection picks it, the finger at screen
/// pixels (origin bottom-left, 1080 x 1920) or at world points through the main camera.
class ShippedGameplay : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60;

    /// Stored settings in memory, or in the SQLite file `prefsFile` when one is given.
    explicit ShippedGameplay(const std::filesystem::path& prefsFile = {})
        : game_(app::GameOptions{PRANK_CONTENT_DIR, prefsFile, prefsFile.empty()}) {
        game_.Start();
    }

    engine::World& world() { return game_.world(); }

    /// The gameplay scene with one item picked, its loading panel waited out and its first
    /// frames of play run.
    void Play(WeaponType kind, int gunId, double settle = 0.5) {
        PickItem(kind, gunId);
        world().LoadScene(2);
        WaitOutTheLoadingPanel(world(), kFrame);
        world().Run(settle, kFrame);
    }
    /// What the item selection stores before the gameplay scene loads.
    static void PickItem(WeaponType kind, int gunId) {
        engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(kind));
        MS_GameManger::GunId = gunId;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world().Step(kFrame);
        }
    }

    // ---- the finger, one frame each ----
    void Press(engine::Vector2 screen) {
        world().input().FeedPointerDown(screen);
        world().Step(kFrame);
    }
    void Move(engine::Vector2 screen) {
        world().input().FeedPointerMove(screen);
        world().Step(kFrame);
    }
    void Release(engine::Vector2 screen) {
        world().input().FeedPointerUp(screen);
        world().Step(kFrame);
    }
    /// Down and up within one frame.
    void Tap(engine::Vector2 screen) {
        world().input().FeedPointerDown(screen);
        world().input().FeedPointerUp(screen);
        world().Step(kFrame);
    }

    engine::GameObject& Object(const std::string& path) {
        return scene_lookup::Object(world(), path);
    }
    template <class T>
    T& Part(const std::string& path) {
        return scene_lookup::Part<T>(world(), path);
    }
    /// The middle of a UI object's rectangle on the screen.
    engine::Vector2 CentreOf(const std::string& path) {
        return engine::RectTransform::ScreenRectOf(Object(path)).center();
    }
    /// Where the main camera shows a world point.
    engine::Vector2 ScreenOf(engine::Vector3 point) {
        return engine::Camera::main(world())->WorldToScreenPoint(point).XY();
    }
    /// A tap on the palette button, which opens or closes the colour palette.
    void TapPaletteButton() { Tap(CentreOf("Canvas/Gameplay/Palette")); }

    Picture Render() {
        if (!shot_) {
            shot_ = std::make_unique<app::Screenshot>(world());
        }
        stats_ = shot_->Render();
        return Picture(shot_->surface());
    }

    app::Game game_;
    std::unique_ptr<app::Screenshot> shot_;
    app::RenderStats stats_;
};
