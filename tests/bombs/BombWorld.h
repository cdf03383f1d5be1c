#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsRegistry.h"
#include "ads/Debugger.h"
#include "ads/TQ_AdsManager.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BS_TimeBombHandler.h"
#include "bombs/BombsRegistry.h"
#include "devices/DevicesRegistry.h"
#include "devices/HapticsManager.h"
#include "engine/AssetLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ContentLoader.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Text.h"
#include "engine/Trace.h"
#include "gameplay/GameplayRegistry.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "menus/MenusRegistry.h"
#include "support/GameWorld.h"

/// The file of each shipped bomb, as the gameplay scene's catalogue lists them.
inline const char* const kTimeBombFiles[] = {
    "prefabs/bombs/c4_charge.json", "prefabs/bombs/dynamite_bundle.json",
    "prefabs/bombs/alarm_clock.json", "prefabs/bombs/pipe_bomb.json"};
inline const char* const kGrenadeFiles[] = {
    "prefabs/bombs/frag_grenade.json", "prefabs/bombs/stick_grenade.json",
    "prefabs/bombs/smoke_grenade.json", "prefabs/bombs/baseball_grenade.json"};

/// What every scene that plays bombs holds: the camera the blasts shake, the gameplay
/// controller with its blast effects, the gameplay screen's bomb panels and reload buttons,
/// the bomb sound bank with its eight slots and its click, the ad layer and the vibration
/// service. The bombs themselves are the shipped prefabs, read from their files.
class BombWorld : public GameWorldTest {
protected:
    BombWorld() : assets_(PRANK_CONTENT_DIR) {
        engine::ComponentRegistry& registry = world.registry();
        RegisterGameplayComponents(registry);
        RegisterMenusComponents(registry);
        RegisterAdsComponents(registry);
        RegisterDevicesComponents(registry);
        RegisterBombsComponents(registry);
        MS_GameManger::GameMode = false;
        BS_BombHandler::IsTriggered = false;
        BS_SoundManager::SetSound(false);

        world.CreateObject("Ads").AddComponent<TQ_AdsManager>();
        world.CreateObject("Haptics").AddComponent<HapticsManager>();
        engine::GameObject& camera = world.CreateObject("Main Camera");
        camera.tag("MainCamera");
        camera.transform().position({0, 0, -10});
        camera.AddComponent<engine::Camera>().orthographicSize = 9.6f;
        BuildBank();
        BuildUi();
        blast_ = &world.CreateObject("Blast").AddComponent<engine::ParticleSystem>();
        blast_->playOnAwake = false;
        blast_->loop = false;
        blast_->duration = 0.5f;
    }
    ~BombWorld() override { Ombrix::Debugger::Attach(nullptr); }

    /// A shipped bomb as a catalogue template, read on its own.
    std::shared_ptr<const engine::Prefab> Prefab(const std::string& file) {
        engine::ContentLoader loader(world, assets_);
        return loader.LoadPrefab(file);
    }

    /// The gameplay controller playing one item of the kind from a catalogue of these files;
    /// the scene's first frame runs, in which it spawns and sets up the item, and the trace
    /// starts empty after it.
    template <class Bomb>
    Bomb& Play(WeaponType kind, const std::vector<std::string>& files, int index = 0) {
        engine::GameObject& holder = world.CreateTemplate("Game");
        auto& controller = holder.AddComponent<MS_GameManger>();
        controller.Testing = true;
        controller.Guntype = static_cast<int>(kind);
        controller.DemoTest = index;
        controller.blast = {blast_};
        for (const std::string& file : files) {
            (kind == WeaponType::TimeBomb ? controller.timeBombs : controller.bombs)
                .push_back(Prefab(file));
        }
        world.Adopt(holder);
        FinishSceneStart();
        Bomb* bomb = static_cast<Bomb*>(controller.currentItem());
        EXPECT_NE(bomb, nullptr) << "the controller spawned nothing";
        return *bomb;
    }
    BS_TimeBombHandler& PlayTimeBomb(int index = 0) {
        std::vector<std::string> files(std::begin(kTimeBombFiles), std::end(kTimeBombFiles));
        return Play<BS_TimeBombHandler>(WeaponType::TimeBomb, files, index);
    }
    BS_BombHandler& PlayGrenade(int index = 0) {
        std::vector<std::string> files(std::begin(kGrenadeFiles), std::end(kGrenadeFiles));
        return Play<BS_BombHandler>(WeaponType::Garnade, files, index);
    }

    MS_UIManager& ui() const { return *MS_UIManager::inst; }
    BS_SoundManager& bank() const { return *BS_SoundManager::Inst; }
    engine::ParticleSystem& blast() const { return *blast_; }
    engine::GameObject& camera() const { return *world.FindPath("Main Camera"); }
    engine::Button& ReloadButton(const engine::Ref<engine::GameObject>& holder) const {
        return *holder->GetComponent<engine::Button>();
    }

    /// Runs frames until the game time reaches `t` (give or take the clock's epsilon).
    void RunUntil(double t) {
        while (world.time().time() + engine::Clock::kTimeEpsilon < t) {
            world.Step(kFrame);
        }
    }

    /// The clips heard from one object of the bank, in order.
    std::vector<std::string> HeardFrom(const std::string& slot) const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("sound.play")) {
            if (e.data["object"] == "BombSounds/" + slot) {
                out.push_back(e.data["clip"].get<std::string>());
            }
        }
        return out;
    }
    /// Every clip the bank played, in order, with the slot that played it.
    std::vector<std::string> BankPlays() const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("sound.play")) {
            const std::string object = e.data["object"];
            if (object.starts_with("BombSounds/")) {
                out.push_back(object.substr(11) + ":" + e.data["clip"].get<std::string>());
            }
        }
        return out;
    }
    std::size_t VibrationsOf(long ms) const {
        std::size_t count = 0;
        for (const auto& e : world.trace().Named("vibrate")) {
            count += e.data["ms"].get<long>() == ms ? 1 : 0;
        }
        return count;
    }

    static constexpr const char* kSlots[] = {"Blast0",  "Blast1",       "Blast2",
                                             "Blast3",  "DigitalTick",  "ClockTick",
                                             "PinPull", "ReloadOffered"};

private:
    void BuildBank() {
        engine::GameObject& holder = world.CreateTemplate("BombSounds");
        auto& sounds = holder.AddComponent<BS_SoundManager>();
        for (const char* slot : kSlots) {
            auto& source =
                world.CreateTemplate(slot, &holder.transform()).AddComponent<engine::AudioSource>();
            source.clip =
                std::make_shared<engine::AudioClip>(std::string("sounds/") + slot + ".json", 0.5f);
            sounds.sounds.push_back(&source);
        }
        auto& click =
            world.CreateTemplate("Click", &holder.transform()).AddComponent<engine::AudioSource>();
        click.clip = std::make_shared<engine::AudioClip>("sounds/click.json", 0.1f);
        sounds.btnClick = &click;
        world.Adopt(holder);
    }

    void BuildUi() {
        engine::GameObject& holder = world.CreateTemplate("UI");
        auto& manager = holder.AddComponent<MS_UIManager>();
        auto panel = [&](const char* name, engine::Ref<engine::GameObject>& shown,
                         engine::Ref<engine::GameObject>& reload) {
            engine::GameObject& p = world.CreateTemplate(name, &holder.transform());
            p.SetActive(false);
            engine::GameObject& r = world.CreateTemplate("Reload", &p.transform());
            r.SetActive(false);
            r.AddComponent<engine::Button>();
            shown = &p;
            reload = &r;
        };
        panel("TimeBombPanel", manager.gamePlayTimeBomb, manager.reloadTimeBomb);
        panel("GrenadePanel", manager.gamePlayBomb, manager.reloadBomb);
        world.Adopt(holder);
    }

    engine::AssetLibrary assets_;
    engine::ParticleSystem* blast_ = nullptr;
};
