#pragma once

#include <memory>
#include <optional>

#include "core/WeaponType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine

/// One of the gameplay screen's backgrounds, as the background chooser shows it.
struct BackgroundChoice {
    std::shared_ptr<const engine::Sprite> sprite;
    bool unlockedByDefault = false;
};

/// The gameplay screen's panels that an item shows or asks about.
enum class GameplayPanel {
    CigarettePlay,
    CigaretteReload,
    PipePlay,  // pipes and vapes share the pipe's panels
    PipeReload,
    LighterPlay,
    LighterReload,
    BombPlay,
    BombReload,
    TimeBombPlay,
    TimeBombReload,
};

/// The pipe's or the vape's battery, kept by the gameplay controller.
enum class SmokingBattery {
    Pipe,
    Vape,
};

/// One battery of the controller: its drain rate, its offset (0 is full), the inhale meter
/// beside it, the step that drains it, its bar's width and the bar's colour.
class BatteryGauge {
public:
    virtual float& Rate() = 0;
    virtual float& Offset() = 0;
    virtual engine::Ref<engine::RectTransform> Meter() const = 0;
    virtual void Drain() = 0;
    virtual float Bar() const = 0;
    virtual void BarColor(engine::Color color) = 0;

protected:
    ~BatteryGauge() = default;
};

/// What the items, their modules and the colour picker ask of the gameplay screen: the camera
/// flashlight and the screen flash, the reload panel, the fire modes, the meters, the blast,
/// the lighter's fuel and the scene-wide flags. The gameplay controller and its screen answer;
/// the items never name them, so the item folders sit below the gameplay.
///
/// Every call does what it did when made on the controller or the screen themselves: with no
/// controller (or no screen) in the scene it does nothing and reads as the defaults below.
class GameplayLink {
public:
    // Process-wide flags: they keep their values across scene loads.
    /// The gameplay screen is being played (no pop-up over it).
    static bool GameMode;
    /// The gameplay's loading panel is up.
    static bool LoadingMode;
    /// The smoking module's loading screen is up.
    static bool LoadingOn;
    /// The index of the item chosen to play, within its kind.
    static int GunId;

    /// The gameplay's link; before the gameplay layer installs its own, one that does nothing
    /// and reads as the defaults, as the gameplay's does with no controller in the scene.
    static GameplayLink& Get();
    /// Called by the gameplay layer; the link must live for the whole process.
    static void Install(GameplayLink& link);

    // ---- the controller ----------------------------------------------------------------------
    /// Switches the camera flashlight, gated by the stored flashlight toggle.
    virtual void EnableFlashLight(bool enable) = 0;
    /// Shows or hides the full-screen flash, gated by the stored flashlight toggle.
    virtual void PlayFlashOnScreen(bool value) = 0;
    /// The fire modes chosen on the screen; false without a controller.
    virtual bool AutoFire() const = 0;
    virtual bool UseShake() const = 0;
    /// The devices' battery lengths in seconds; 0 without a controller.
    virtual int MaxLightSaberTime() const = 0;
    virtual int MaxTrimmerTime() const = 0;
    /// The colour picked on the palette; none without a controller.
    virtual std::optional<engine::Color> UserColor() const = 0;
    /// Sets the palette's starting colour, when there is a controller with a palette.
    virtual void SetPaletteStartingColor(engine::Color color) = 0;
    /// Whether a controller plays an item of this kind.
    virtual bool Plays(WeaponType kind) const = 0;
    /// The blast of a bomb going off.
    virtual void Explode() = 0;
    /// Takes the item of this index of the kind being played instead of the one in hand.
    virtual void SpawnGun(int id) = 0;

    // The smoking items' meters and gauges, kept by the controller.
    /// The cigarette's drain rate (an item's own rate above 0 replaces it first) and its
    /// inhale meter; false without a controller, and nothing is changed.
    virtual bool TakeCigaretteGauge(int ownDrainPer, float& drainPer,
                                    engine::Ref<engine::RectTransform>& meter) = 0;
    virtual void ChangeCigaretteSmokeBarColor(engine::Color color) = 0;
    /// A reloaded lighter: its own drain rate above 0 replaces the controller's, and the fuel
    /// gauge is full.
    virtual void LighterReloaded(int ownDrainPer) = 0;
    virtual void LighterBatteryDrain() = 0;
    /// The lighter's fuel, 0..1; full without a controller or gauge.
    virtual float LighterFuel() const = 0;
    /// A battery of the controller; nullptr without a controller.
    virtual BatteryGauge* Battery(SmokingBattery which) = 0;

    // ---- the screen --------------------------------------------------------------------------
    virtual void UpdateGunRelatedUI(WeaponType kind) = 0;
    virtual void SetSingleFireOnly(bool value) = 0;
    virtual void FireSetting(int type) = 0;
    virtual void SetCurrButtlletText(int count) = 0;
    virtual void OpenReloadPanel(WeaponType kind) = 0;
    /// The battery meters, for the electric devices only.
    virtual void UIBatteryFill(float value) = 0;
    /// Whether the item may be played (no panel over it); true without a screen.
    virtual bool AllowToPlay() const = 0;
    /// A panel of the screen; null without a screen or panel.
    virtual engine::Ref<engine::GameObject> Panel(GameplayPanel panel) const = 0;
    /// Shows a panel, when there is one.
    void ShowPanel(GameplayPanel panel);
    virtual void InvokeReloadBombEnable() = 0;
    virtual void InvokeReloadTimeBombEnable() = 0;
    /// Whether the gameplay screen is in the scene.
    virtual bool HasScreen() const = 0;
    /// Holds the item (a panel over it) or lets it play again.
    virtual void SetAllowToPlay(bool allow) = 0;
    /// The screen's background of this index; none without a screen or such a background.
    virtual std::optional<BackgroundChoice> Background(int index) const = 0;
    /// The screen shows the stored background.
    virtual void ApplyCurrentBG() = 0;
    /// The stored background shown, and the chooser's panel closed.
    virtual void ApplyChosenBG() = 0;

protected:
    ~GameplayLink() = default;
};
