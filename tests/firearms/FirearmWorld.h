/*
 * Builds a complete gameplay scene around one configurable gun and gives tests short ways to drive
 * it and read back what happened. The constructor lays out the UI first; a test then describes its
 * gun in a GunDesign and calls Spawn, which must come before anything that touches the gun or the
 * controller. Input goes in through the world's simulated pointer and sensors. Results come mostly
 * from the world's trace, which the helpers filter into shots, sounds and flashlight calls, so
 * clearing the trace also resets those counts.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/Debugger.h"
#include "core/Prefs.h"
#include "devices/HapticsManager.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Trace.h"
#include "firearms/ArtilleryHandler.h"
#include "firearms/FirearmsRegistry.h"
#include "firearms/MuzzleHandler.h"
#include "firearms/SciFiGun_Handler.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "menus/PanelManager.h"
#include "support/GameWorld.h"

enum class GunClass { Muzzle, Artillery, SciFi };

// These strings match the names under which the gun components are registered, and also name the
// root object of the built gun. The empty string after the switch is reached only by a value
// outside the enum.
inline const char* GunClassName(GunClass c) {
    switch (c) {
        case GunClass::Muzzle:
            return "MuzzleHandler";
        case GunClass::Artillery:
            return "ArtilleryHandler";
        case GunClass::SciFi:
            return "SciFiGun_Handler";
    }
    return "";
}

/// A point of the screen where no control lies, and the three fire-mode buttons.
constexpr engine::Vector2 kOpenScreen{540, 960};
// The UI is laid out from these same rectangles, so a test that presses a button's center()
// follows along when one is moved.
constexpr engine::Rect kSingleButton{40, 40, 300, 150};
constexpr engine::Rect kAutoButton{390, 40, 300, 150};
constexpr engine::Rect kShakeButton{740, 40, 300, 150};

/// What the designer gave one gun.
struct GunDesign {
    // `type` picks the component class that is built; `kind` picks the controller's catalogue list
    // and the gun's own gunType. They are set apart because one class can serve several kinds:
    // MuzzleHandler is tested as hand gun, rifle and sniper.
    GunClass type = GunClass::Muzzle;
    WeaponType kind = WeaponType::HandGun;
    int firePerMinute = 120;
    int bulletsCount = 5;
    bool useSingleFireOnly = false;
    bool allowToOffEffectAfterAnimation = false;
    /// Cartridge effects laid out by the designer before any switch to automatic mode.
    int designerPool = 0;
};

inline WeaponType DefaultKind(GunClass c) {
    switch (c) {
        case GunClass::Muzzle:
            return WeaponType::HandGun;
        case GunClass::Artillery:
            return WeaponType::Artillery;
        case GunClass::SciFi:
            return WeaponType::SciGun;
    }
    return WeaponType::HandGun;
}

// A design with the usual kind for its class and the default five bullets; tests change single
// fields before passing it to Spawn.
inline GunDesign Gun(GunClass c, int firePerMinute = 120) {
    GunDesign design;
    design.type = c;
    design.kind = DefaultKind(c);
    design.firePerMinute = firePerMinute;
    return design;
}

/// The gameplay scene around one gun: the controller spawning it from its catalogue, the
/// gameplay UI with its fire-mode buttons, bullet counter and reload panel, the full-screen
/// flash and the vibration service. The stored toggles start on, as a fresh install has them.
class FirearmWorld : public GameWorldTest {
protected:
    FirearmWorld() {
        // The flags are static and outlive any one world, so each test sets them to a known state
        // before the scene exists.
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
        RegisterFirearmsComponents(world.registry());
        world.CreateObject("Haptics").AddComponent<HapticsManager>();
        BuildUi();
    }

    ~FirearmWorld() override {
        Ombrix::Debugger::Attach(nullptr);
        // Tests such as the pause ones leave these flags set; resetting them keeps that from
        // reaching the next test in the same process.
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
    }

    /// Puts the gun in the controller's catalogue and runs the scene's first frame, in which
    /// the controller spawns and starts it. The trace starts empty after that frame.
    FirearmHandler& Spawn(const GunDesign& design) {
        engine::GameObject& root = BuildGun(design);
        auto prefab = std::make_shared<engine::Prefab>("guns/gun.json", root.SharedFromThis());

        // The controller is prepared as a template so that its catalogue and flash image are
        // filled in before Adopt hands it to the world. Adopting it first would let it start with
        // an empty catalogue.
        engine::GameObject& holder = world.CreateTemplate("GameManager");
        auto& manager = holder.AddComponent<MS_GameManger>();
        manager.Testing = true;
        manager.Guntype = static_cast<int>(design.kind);
        manager.DemoTest = 0;
        manager.FlashImage = flash_;
        // Only the list that matches the kind is filled, and with a single prefab, so a controller
        // that looked in the wrong list would find no gun there.
        switch (design.kind) {
            case WeaponType::Artillery:
                manager.ArtilleryHandler = {prefab};
                break;
            case WeaponType::Rifles:
                manager.RiflesHandler = {prefab};
                break;
            case WeaponType::Sniper:
                manager.SniperHandler = {prefab};
                break;
            case WeaponType::SciGun:
                manager.ScifiGunHandler = {prefab};
                break;
            default:
                manager.HandGunHandler = {prefab};
                break;
        }
        world.Adopt(holder);
        FinishSceneStart();

        // This is the spawned copy, not the `root` built above, so tests must reach effects and
        // sounds through gun() rather than through the template. It is looked up just once: after
        // a later SpawnGun on the controller, gun() does not follow to the new gun.
        gun_ = world.FindObjectOfType<FirearmHandler>();
        EXPECT_NE(gun_, nullptr) << "the controller spawned no gun";
        return *gun_;
    }

    // Needs an earlier Spawn, and a gun that has not been destroyed since.
    FirearmHandler& gun() const { return *gun_; }
    template <class T>
    T& gunAs() const {
        // T has to fit the gun that was spawned: the cast yields null for another class, and the
        // result is dereferenced at once.
        return *dynamic_cast<T*>(gun_);
    }
    MS_GameManger& manager() const { return *MS_GameManger::Instance; }
    MS_UIManager& ui() const { return *MS_UIManager::inst; }
    PanelManager& reloadPanel() const { return *reloadPanel_; }
    engine::GameObject& flashImage() const { return flash_->gameObject(); }
    const std::string& bulletText() const { return bullets_->text; }

    /// Presses a fire-mode button's operation, as the button does.
    void ChooseMode(int mode) { ui().FireSetting(mode); }

    // Only feeds the event; the gun sees it on the next stepped frame. The finger then stays down
    // until Release, however many frames pass.
    void Hold(engine::Vector2 at = kOpenScreen) { world.input().FeedPointerDown(at); }
    void Release(engine::Vector2 at = kOpenScreen) { world.input().FeedPointerUp(at); }

    // Artillery has a trigger name of its own; the muzzle and sci-fi guns share the other.
    const char* FireTrigger() const {
        return dynamic_cast<ArtilleryHandler*>(gun_) ? "ArtilleryFire" : "Shoot";
    }
    /// The frames on which the gun fired, told by its fire animation.
    std::vector<std::int64_t> ShotFrames() const {
        std::vector<std::int64_t> frames;
        // Reload animations land in the same trace, so entries are told apart by trigger name.
        // Shots from before the last Clear() of the trace are gone from the result.
        for (const auto& e : world.trace().Named("animator.trigger")) {
            if (e.data["trigger"] == FireTrigger()) {
                frames.push_back(e.frame);
            }
        }
        return frames;
    }
    std::size_t Shots() const { return ShotFrames().size(); }

    /// "sound.play" entries of the sources whose object path starts with `prefix`.
    std::vector<engine::TraceEntry> SoundsOf(const std::string& prefix) const {
        std::vector<engine::TraceEntry> out;
        for (const auto& e : world.trace().Named("sound.play")) {
            // rfind with position 0 can match only at the very start, which makes it a starts-with
            // test. The prefix may end inside a name: GunPath() + "/Shot" takes in Shot0, Shot1
            // and Shot2, but not Drop or Reload.
            if (e.data["object"].get<std::string>().rfind(prefix, 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
    // Read from the live object, so a test that destroys the gun has to keep a copy of the path
    // beforehand.
    std::string GunPath() const { return gun_->gameObject().Path(); }

    /// The methods of the camera-flashlight calls, in order.
    std::vector<std::string> FlashlightCalls() const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("flashlight")) {
            out.push_back(e.data["method"]);
        }
        return out;
    }

    std::int64_t frame() const { return world.time().frameCount(); }

private:
    // The tick is a child object of its own, so that the UI can show the chosen mode by switching
    // it on and off.
    FireBtn FireButton(const std::string& name, engine::GameObject& canvas, engine::Rect at) {
        engine::GameObject& o = Box(name, canvas, at);
        o.AddComponent<engine::Image>();
        FireBtn button;
        button.Name = name;
        button.Toggle = &o.AddComponent<engine::Button>();
        button.Parent = &o;
        button.CheckBox = &world.CreateObject("Tick", &o.transform());
        return button;
    }

    void BuildUi() {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();

        engine::GameObject& flash = Box("Flash", canvas, {0, 0, 1080, 1920});
        flash_ = &flash.AddComponent<engine::Image>();
        // The flash covers the whole 1080 by 1920 canvas; as a raycast target it would catch the
        // touches meant for the buttons and the open screen.
        flash_->raycastTarget = false;
        flash.SetActive(false);

        bullets_ = &Box("Bullets", canvas, {40, 1700, 300, 100}).AddComponent<engine::Text>();

        engine::GameObject& panel = Box("ReloadPanel", canvas, {140, 660, 800, 600});
        reloadPanel_ = &panel.AddComponent<PanelManager>();
        reloadPanel_->ReloadPanel = true;
        reloadPanel_->panelCategory = PanelType::reloadGun;
        auto& caption = Box("Caption", panel, {0, 300, 800, 200}).AddComponent<engine::Text>();
        auto& label = Box("ButtonText", panel, {0, 0, 800, 200}).AddComponent<engine::Text>();

        auto& ui = world.CreateObject("UI").AddComponent<MS_UIManager>();
        ui.bulletCountext = bullets_;
        ui.reloadPanel = reloadPanel_;
        ui.reloadPanelCaptionText = &caption;
        ui.reloadPanelButtonText = &label;
        // The order matters: the position in this list is the mode number given to ChooseMode, and
        // tests reach the automatic button as FireBtns[1].
        ui.FireBtns = {FireButton("Single", canvas, kSingleButton),
                       FireButton("Auto", canvas, kAutoButton),
                       FireButton("Shake", canvas, kShakeButton)};
    }

    // A part of the gun, made as a template under its parent so that it is copied along with the
    // prefab. Effects are created inactive, so finding one active later proves that a shot lit it.
    engine::GameObject& Piece(const std::string& name, engine::GameObject& parent,
                              bool active = true) {
        engine::GameObject& o = world.CreateTemplate(name, &parent.transform());
        o.SetActive(active);
        return o;
    }

    // The clip's length in seconds decides how long the source counts as playing, which the tests
    // on cut sounds and falling shells depend on.
    engine::AudioSource& Sound(const std::string& name, engine::GameObject& parent, float length) {
        auto& source = Piece(name, parent).AddComponent<engine::AudioSource>();
        source.clip = std::make_shared<engine::AudioClip>("sounds/" + name + ".json", length);
        return source;
    }

    engine::GameObject& BuildGun(const GunDesign& design) {
        engine::GameObject& root = world.CreateTemplate(GunClassName(design.type));
        root.transform().localPosition({0, -1, 0});
        FirearmHandler* handler = nullptr;
        switch (design.type) {
            case GunClass::Muzzle:
                handler = &root.AddComponent<MuzzleHandler>();
                break;
            case GunClass::Artillery:
                handler = &root.AddComponent<ArtilleryHandler>();
                break;
            case GunClass::SciFi:
                handler = &root.AddComponent<SciFiGun_Handler>();
                break;
        }
        handler->gunType = design.kind;
        handler->gunName = "Test gun";
        handler->gunID = 0;
        handler->firePerMinute = design.firePerMinute;
        handler->bulletsCount = design.bulletsCount;
        handler->AllowToOffEffectAfterAnimation = design.allowToOffEffectAfterAnimation;
        handler->baseGunObj = &Piece("Body", root).AddComponent<engine::Animator>();
        for (int i = 0; i < 3; ++i) {
            // Three sources whose names differ only in the last digit, so a test can tell which
            // one was picked. At 0.3 s each they are over before the shot's flash ends at 0.4 s.
            handler->_Firesounds.emplace_back(&Sound("Shot" + std::to_string(i), root, 0.3f));
        }

        // Muzzle and artillery guns share the cartridge parts: smoke, shell, drop and reload
        // sounds. A sci-fi gun gets a beam and a holder instead, so `designerPool` and
        // `useSingleFireOnly` have no effect on it.
        if (auto* cartridge = dynamic_cast<CartridgeFirearm*>(handler)) {
            engine::GameObject& shot = Piece("ShotEffect", root, false);
            shot.AddComponent<engine::ParticleSystem>();
            if (auto* muzzle = dynamic_cast<MuzzleHandler*>(handler)) {
                muzzle->MuzzelsEffects = &shot;
            } else {
                // Of the three classes built here only artillery is left at this point, so the
                // unchecked cast holds.
                static_cast<ArtilleryHandler*>(handler)->ArtillaryEffects = &shot;
            }
            cartridge->smokeEffect =
                &Piece("Smoke", root, false).AddComponent<engine::ParticleSystem>();
            engine::GameObject& shell = Piece("Cartridge", root, false);
            shell.transform().localPosition({0.3f, 0.1f, 0});
            shell.transform().localRotation(15);
            shell.AddComponent<engine::ParticleSystem>();
            cartridge->bulletEffectDeafualt = &shell;
            for (int i = 0; i < design.designerPool; ++i) {
                cartridge->BulletDrop.emplace_back(
                    &Piece("Designer" + std::to_string(i), root, false));
            }
            cartridge->_bulletDropSound = &Sound("Drop", root, 0.5f);
            cartridge->_ReloadSound = &Sound("Reload", root, 0.5f);
            cartridge->UseSingleFireOnly = design.useSingleFireOnly;
        } else {
            auto& scifi = *static_cast<SciFiGun_Handler*>(handler);
            engine::GameObject& beam = Piece("Beam", root, false);
            beam.transform().localPosition({0.5f, 0.2f, 0});
            beam.transform().localRotation(-10);
            beam.AddComponent<engine::ParticleSystem>();
            scifi.MuzzelsEffectsDeafualt = &beam;
            scifi.PariclesHolder = &Piece("Holder", root);
        }
        return root;
    }

    engine::Image* flash_ = nullptr;
    engine::Text* bullets_ = nullptr;
    PanelManager* reloadPanel_ = nullptr;
    FirearmHandler* gun_ = nullptr;
};
