#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/Debugger.h"
#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/ColorPickerRegistry.h"
#include "core/Prefs.h"
#include "devices/DevicesRegistry.h"
#include "devices/GunHandler.h"
#include "devices/HapticsManager.h"
#include "devices/SoundManager.h"
#include "devices/TaserHandler.h"
#include "devices/TrimmerHandler.h"
#include "engine/Animator.h"
#include "engine/AssetLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/ContentLoader.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Trace.h"
#include "gameplay/GameplayRegistry.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "menus/MenusRegistry.h"
#include "menus/PanelManager.h"
#include "support/GameWorld.h"

/// A point of the screen where no control lies, and a button to press instead.
constexpr engine::Vector2 kOpenScreen{540, 900};
constexpr engine::Rect kButtonRect{40, 40, 300, 150};
constexpr engine::Vector2 kOnButton{190, 115};

/// What the designer gave the controller for one device.
struct DeviceDesign {
    WeaponType kind = WeaponType::LightSaber;
    int maxLightSaberTime = 15;
    int maxTrimmerTime = 15;
    int saberBatteryPerc = 100;
    engine::Color startingColor{1, 0, 0, 1};
};

/// The gameplay scene around one electric device: the controller spawning it from its
/// catalogue, the gameplay UI with a button, two battery bars and the recharge panel, the sound
/// board with the saber's sounds, the colour picker, the screen flash and the vibration
/// service. The stored toggles are on, as a fresh install has them.
///
/// The devices are the shipped ones, read from their prefab files, so what a test switches on
/// and off is what the game has; only the values a test varies are set over them.
class DeviceWorld : public GameWorldTest {
protected:
    DeviceWorld() : assets_(PRANK_CONTENT_DIR) {
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
        RegisterGameplayComponents(world.registry());
        RegisterMenusComponents(world.registry());
        RegisterDevicesComponents(world.registry());
        RegisterColorPickerComponents(world.registry());
        world.CreateObject("Haptics").AddComponent<HapticsManager>();
        picker_ = &world.CreateObject("Picker").AddComponent<ColorPickerAdvanced>();
        picker_->Color = {0.2f, 0.4f, 1, 1};
        BuildSounds();
        BuildUi();
    }

    ~DeviceWorld() override {
        Ombrix::Debugger::Attach(nullptr);
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
    }

    /// Puts the device in the controller's catalogue and runs the scene's first frame, in
    /// which the controller spawns and starts it. The trace starts empty after that frame.
    template <class T>
    T& Spawn(const DeviceDesign& design = {}) {
        auto prefab = Prefab(design, 0);
        engine::GameObject& holder = world.CreateTemplate("GameManager");
        auto& manager = holder.AddComponent<MS_GameManger>();
        manager.Testing = true;
        manager.Guntype = static_cast<int>(design.kind);
        manager.DemoTest = 0;
        manager.FlashImage = flash_;
        manager.colorPicker = picker_;
        manager.maxLightSaberTime = design.maxLightSaberTime;
        manager.maxTrimmerTime = design.maxTrimmerTime;
        Catalogue(manager, design.kind) = {prefab};
        world.Adopt(holder);
        FinishSceneStart();

        T* device = world.FindObjectOfType<T>();
        EXPECT_NE(device, nullptr) << "the controller spawned no device";
        return *device;
    }

    /// A catalogue template of the kind's class with this index: the kind's shipped device.
    std::shared_ptr<const engine::Prefab> Prefab(const DeviceDesign& design, int index) {
        // A loader of its own each time, so every template is a copy of its own to change.
        engine::ContentLoader loader(world, assets_);
        auto prefab = loader.LoadPrefab(ShippedFile(design.kind));
        engine::GameObject& root = *prefab->root();
        if (auto* saber = root.GetComponent<GunHandler>()) {
            saber->gunType = design.kind;
            saber->gunID = index;
            saber->saberBatteryPerc = design.saberBatteryPerc;
            saber->StartingColor = design.startingColor;
        } else if (auto* device = root.GetComponent<ElectricDeviceHandler>()) {
            device->TaserId = index;
        }
        return prefab;
    }

    static const char* ShippedFile(WeaponType kind) {
        switch (kind) {
            case WeaponType::Taser:
                return "prefabs/devices/taser_yellow.json";
            case WeaponType::Trimmer:
                return "prefabs/devices/trimmer_silver.json";
            default:
                return "prefabs/devices/saber_0.json";
        }
    }

    static std::vector<std::shared_ptr<const engine::Prefab>>& Catalogue(MS_GameManger& manager,
                                                                         WeaponType kind) {
        switch (kind) {
            case WeaponType::Taser:
                return manager.TaserHandlers;
            case WeaponType::Trimmer:
                return manager.TrimmerHandlers;
            default:
                return manager.LightSaberHandler;
        }
    }

    MS_GameManger& manager() const { return *MS_GameManger::Instance; }
    MS_UIManager& ui() const { return *MS_UIManager::inst; }
    SoundManager& sounds() const { return *SoundManager::inst; }
    PanelManager& reloadPanel() const { return *reloadPanel_; }
    ColorPickerAdvanced& picker() const { return *picker_; }
    engine::GameObject& flashImage() const { return flash_->gameObject(); }
    /// What the battery bars show; both always show the same.
    float BatteryBar() const {
        EXPECT_EQ(fills_[0]->fillAmount(), fills_[1]->fillAmount());
        return fills_[0]->fillAmount();
    }
    bool RechargeShown() const {
        return reloadPanel_->isActive && reloadButtonText_->text == "RECHARGE" &&
               reloadCaption_->text == "THE POWER HAS RUN OUT CHARGE IT TO USE!";
    }

    void Hold(engine::Vector2 at = kOpenScreen) { world.input().FeedPointerDown(at); }
    void Move(engine::Vector2 to) { world.input().FeedPointerMove(to); }
    void Release(engine::Vector2 at = kOpenScreen) { world.input().FeedPointerUp(at); }

    /// The lengths of the vibrations so far, in order.
    std::vector<long> Vibrations() const {
        std::vector<long> out;
        for (const auto& e : world.trace().Named("vibrate")) {
            out.push_back(e.data["ms"].get<long>());
        }
        return out;
    }
    std::size_t VibrationsOf(long ms) const {
        std::size_t count = 0;
        for (long v : Vibrations()) {
            count += v == ms ? 1 : 0;
        }
        return count;
    }
    /// The clips heard so far, in order.
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("sound.play")) {
            out.push_back(e.data["clip"].get<std::string>());
        }
        return out;
    }
    /// The objects named by the trace entries of one event, in order.
    std::vector<std::string> ObjectsOf(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named(event)) {
            out.push_back(e.data["object"].get<std::string>());
        }
        return out;
    }
    /// The methods of the camera-flashlight calls, in order.
    std::vector<std::string> FlashlightCalls() const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("flashlight")) {
            out.push_back(e.data["method"].get<std::string>());
        }
        return out;
    }

private:
    engine::Image& Picture(const std::string& name, engine::GameObject& parent, engine::Rect at) {
        auto& image = Box(name, parent, at).AddComponent<engine::Image>();
        image.raycastTarget = false;
        return image;
    }

    void BuildUi() {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        Box("Button", canvas, kButtonRect).AddComponent<engine::Image>();

        flash_ = &Picture("Flash", canvas, {0, 0, 1080, 1920});
        flash_->gameObject().SetActive(false);
        fills_ = {&Picture("BarTop", canvas, {40, 1800, 300, 40}),
                  &Picture("BarBottom", canvas, {740, 1800, 300, 40})};

        engine::GameObject& panel = Box("ReloadPanel", canvas, {140, 1200, 800, 500});
        reloadPanel_ = &panel.AddComponent<PanelManager>();
        reloadPanel_->ReloadPanel = true;
        reloadPanel_->panelCategory = PanelType::reloadGun;
        reloadCaption_ = &Box("Caption", panel, {0, 300, 800, 200}).AddComponent<engine::Text>();
        reloadButtonText_ = &Box("Label", panel, {0, 0, 800, 200}).AddComponent<engine::Text>();

        auto& ui = world.CreateObject("UI").AddComponent<MS_UIManager>();
        ui.reloadPanel = reloadPanel_;
        ui.reloadPanelCaptionText = reloadCaption_;
        ui.reloadPanelButtonText = reloadButtonText_;
        ui.batteryFill = {fills_[0], fills_[1]};
    }

    engine::AudioSource& Sound(const std::string& name, engine::GameObject& parent,
                               bool loop = false) {
        auto& source =
            world.CreateObject(name, &parent.transform()).AddComponent<engine::AudioSource>();
        source.clip = std::make_shared<engine::AudioClip>("sounds/" + name + ".json", 0.5f);
        source.loop = loop;
        return source;
    }

    void BuildSounds() {
        engine::GameObject& board = world.CreateObject("Sounds");
        auto& sounds = board.AddComponent<SoundManager>();
        engine::AudioSource& hum = Sound("hum", board, true);
        hum.volume = 0.8f;
        hum.Play();
        sounds.electricEffectAS = &hum;
        sounds.saberStartAS = &Sound("saberOn", board);
        sounds.saberEndAS = &Sound("saberOff", board);
        sounds.saberContAS = &Sound("saberLoop", board, true);
    }

    engine::AssetLibrary assets_;
    ColorPickerAdvanced* picker_ = nullptr;
    engine::Image* flash_ = nullptr;
    std::vector<engine::Image*> fills_;
    PanelManager* reloadPanel_ = nullptr;
    engine::Text* reloadCaption_ = nullptr;
    engine::Text* reloadButtonText_ = nullptr;
};
