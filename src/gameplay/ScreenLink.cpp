/*
 * Answers the calls that items and menus make through GameplayLink by passing them on to the
 * gameplay controller or the gameplay screen. The calls that need an instance look it up at that
 * moment, so the link holds no pointer that could go stale. When the instance is absent, commands
 * do nothing and queries give a fixed fallback. A single static ScreenLink serves the whole
 * program; its only members are two battery adapters, which also go back to the controller on each
 * use. InstallScreenLink registers that object, and a constant at the end of the file calls it
 * during static initialization.
 */
#include "gameplay/ScreenLink.h"

#include "colorpicker/ColorPickerAdvanced.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "menus/PanelManager.h"

namespace {

// Null while there is no controller, so callers test the result before using it. ControllerBattery
// is the exception: it relies on the test made in Battery().
MS_GameManger* Controller() {
    return MS_GameManger::Instance.Get();
}

MS_UIManager* Screen() {
    return MS_UIManager::inst.Get();
}

/// The pipe's or the vape's battery fields and steps on the controller, which the link hands
/// out only while there is one.
class ControllerBattery final : public BatteryGauge {
public:
    explicit ControllerBattery(SmokingBattery which) : which_(which) {}
    // Returns the controller's own field by reference, so writing through it changes the
    // controller. The reference must not be kept beyond the controller's life.
    float& Rate() override {
        return Pipe() ? Controller()->pipeBatteryDrainPer : Controller()->vapeBatteryDrainPer;
    }
    // Also a live reference into the controller, with the same lifetime limit as Rate().
    float& Offset() override {
        return Pipe() ? Controller()->UpdatePipeBattery : Controller()->UpdateVapeBattery;
    }
    engine::Ref<engine::RectTransform> Meter() const override {
        return Pipe() ? Controller()->pipeInhaleMeter : Controller()->vapeInhaleMeter;
    }
    void Drain() override {
        if (Pipe()) {
            Controller()->PipeBatteryDrain();
        } else {
            Controller()->VapeBatteryDrain();
        }
    }
    float Bar() const override {
        return Pipe() ? Controller()->PipeBatteryBar() : Controller()->VapeBatteryBar();
    }
    void BarColor(engine::Color color) override {
        if (Pipe()) {
            Controller()->ChangePipeSmokeBarColor(color);
        } else {
            Controller()->ChangeVapeSmokeBarColor(color);
        }
    }

private:
    // Every value other than Pipe is treated as the vape, the same split that Battery() makes when
    // it picks an adapter.
    bool Pipe() const { return which_ == SmokingBattery::Pipe; }
    SmokingBattery which_;
};

class ScreenLink final : public GameplayLink {
public:
    void EnableFlashLight(bool enable) override { MS_GameManger::EnableFlashLight(enable); }
    void PlayFlashOnScreen(bool value) override {
        if (MS_GameManger* controller = Controller()) {
            controller->PlayFlashOnScreen(value);
        }
    }
    // Without a controller this is false, and the pointer is not dereferenced because && stops at
    // the null test.
    bool AutoFire() const override { return Controller() && Controller()->autoFire; }
    bool UseShake() const override { return Controller() && Controller()->UseShake; }
    // Zero stands for having no controller, so a caller can also see zero as a time limit.
    int MaxLightSaberTime() const override {
        return Controller() ? Controller()->maxLightSaberTime : 0;
    }
    int MaxTrimmerTime() const override { return Controller() ? Controller()->maxTrimmerTime : 0; }
    // An empty optional lets the caller tell a missing controller from a colour that was really
    // chosen.
    std::optional<engine::Color> UserColor() const override {
        if (const MS_GameManger* controller = Controller()) {
            return controller->userColor;
        }
        return std::nullopt;
    }
    // Needs both the controller and its picker; with either one missing the colour is dropped, not
    // kept for later.
    void SetPaletteStartingColor(engine::Color color) override {
        if (MS_GameManger* controller = Controller(); controller && controller->colorPicker) {
            controller->colorPicker->SetStartingColor(color);
        }
    }
    // With no controller the answer is false for every kind.
    bool Plays(WeaponType kind) const override {
        return Controller() && Controller()->curWeapon() == kind;
    }
    void Explode() override {
        if (MS_GameManger* controller = Controller()) {
            controller->Explode();
        }
    }
    void SpawnGun(int id) override {
        if (MS_GameManger* controller = Controller()) {
            controller->SpawnGun(id);
        }
    }

    // On false, neither drainPer nor meter has been written, so the caller keeps the values it
    // passed in.
    bool TakeCigaretteGauge(int ownDrainPer, float& drainPer,
                            engine::Ref<engine::RectTransform>& meter) override {
        MS_GameManger* controller = Controller();
        if (!controller) {
            return false;
        }
        // A positive rate overwrites the controller's and stays there for later callers; zero or
        // less keeps the current one. If the controller holds 5 and an item passes 8, drainPer
        // becomes 8.0, and a following item that passes 0 also gets 8.0.
        if (ownDrainPer > 0) {
            controller->cigaretteDrainPer = ownDrainPer;
        }
        // Read after the override above, so an item's own rate takes effect in this same call.
        drainPer = static_cast<float>(controller->cigaretteDrainPer);
        meter = controller->cigaretteInhaleMeter;
        return true;
    }
    void ChangeCigaretteSmokeBarColor(engine::Color color) override {
        if (MS_GameManger* controller = Controller()) {
            controller->ChangeCigaretteSmokeBarColor(color);
        }
    }
    void LighterReloaded(int ownDrainPer) override {
        MS_GameManger* controller = Controller();
        if (!controller) {
            return;
        }
        // Same rule as for the cigarette: only a positive rate replaces the stored one. The refill
        // below happens either way.
        if (ownDrainPer > 0) {
            controller->lighterBatteryDrainPer = ownDrainPer;
        }
        // A fill of 1 is a full meter. The image is optional, and the new drain rate is kept even
        // without it.
        if (controller->lighterBattery) {
            controller->lighterBattery->fillAmount(1);
        }
    }
    void LighterBatteryDrain() override {
        if (MS_GameManger* controller = Controller()) {
            controller->LighterBatteryDrain();
        }
    }
    // Reports full when the controller or its battery image is missing, so an absent meter is not
    // taken for an empty lighter.
    float LighterFuel() const override {
        const MS_GameManger* controller = Controller();
        return controller && controller->lighterBattery ? controller->lighterBattery->fillAmount()
                                                        : 1.0f;
    }
    // This null test is what protects the adapters, whose methods use the controller unchecked.
    // The returned pointer stays valid as long as the link does, but its methods may be called
    // only while a controller exists.
    BatteryGauge* Battery(SmokingBattery which) override {
        if (!Controller()) {
            return nullptr;
        }
        return which == SmokingBattery::Pipe ? &pipe_ : &vape_;
    }

    void UpdateGunRelatedUI(WeaponType kind) override {
        if (MS_UIManager* screen = Screen()) {
            screen->UpdateGunRelatedUI(kind);
        }
    }
    void SetSingleFireOnly(bool value) override {
        if (MS_UIManager* screen = Screen()) {
            screen->SetSingleFireOnly(value);
        }
    }
    void FireSetting(int type) override {
        if (MS_UIManager* screen = Screen()) {
            screen->FireSetting(type);
        }
    }
    void SetCurrButtlletText(int count) override {
        if (MS_UIManager* screen = Screen()) {
            screen->SetCurrButtlletText(count);
        }
    }
    void OpenReloadPanel(WeaponType kind) override {
        if (MS_UIManager* screen = Screen()) {
            screen->OpenReloadPanel(kind);
        }
    }
    void UIBatteryFill(float value) override {
        if (MS_UIManager* screen = Screen()) {
            screen->UIBatteryFill(value);
        }
    }
    // True without a screen, unlike the other yes-or-no queries here, so a missing screen does not
    // block play.
    bool AllowToPlay() const override { return !Screen() || Screen()->AllowToPlay; }
    engine::Ref<engine::GameObject> Panel(GameplayPanel panel) const override {
        const MS_UIManager* screen = Screen();
        if (!screen) {
            return nullptr;
        }
        // No default case, so a compiler that checks enum switches can point out a panel added
        // without a line here.
        switch (panel) {
            case GameplayPanel::CigarettePlay:
                return screen->gamePlayCigarette;
            case GameplayPanel::CigaretteReload:
                return screen->reloadCigarette;
            case GameplayPanel::PipePlay:
                return screen->gamePlayPipe;
            case GameplayPanel::PipeReload:
                return screen->reloadPipe;
            case GameplayPanel::LighterPlay:
                return screen->gamePlayLighter;
            case GameplayPanel::LighterReload:
                return screen->reloadLighter;
            case GameplayPanel::BombPlay:
                return screen->gamePlayBomb;
            case GameplayPanel::BombReload:
                return screen->reloadBomb;
            case GameplayPanel::TimeBombPlay:
                return screen->gamePlayTimeBomb;
            case GameplayPanel::TimeBombReload:
                return screen->reloadTimeBomb;
        }
        // Reached only when the value matches none of the cases above.
        return nullptr;
    }
    void InvokeReloadBombEnable() override {
        if (MS_UIManager* screen = Screen()) {
            screen->InvokeReloadBombEnable();
        }
    }
    void InvokeReloadTimeBombEnable() override {
        if (MS_UIManager* screen = Screen()) {
            screen->InvokeReloadTimeBombEnable();
        }
    }

    // Lets a caller tell a missing screen from a fallback answer, such as AllowToPlay() being
    // true.
    bool HasScreen() const override { return Screen() != nullptr; }
    void SetAllowToPlay(bool allow) override {
        if (MS_UIManager* screen = Screen()) {
            screen->AllowToPlay = allow;
        }
    }
    std::optional<BackgroundChoice> Background(int index) const override {
        const MS_UIManager* screen = Screen();
        // The range is checked while the index is still signed; a negative one cast to size_t
        // would become huge. With three backgrounds, 0 to 2 are answered, and -1 or 3 gives an
        // empty optional.
        if (!screen || index < 0 || index >= static_cast<int>(screen->backgrounds.size())) {
            return std::nullopt;
        }
        const BG& background = screen->backgrounds[static_cast<std::size_t>(index)];
        return BackgroundChoice{background.sprite, background.unlockedByDefault};
    }
    void ApplyCurrentBG() override {
        if (MS_UIManager* screen = Screen()) {
            screen->ApplyCurrentBG();
        }
    }
    // Differs from ApplyCurrentBG in that it also closes the chooser, if the screen has one.
    void ApplyChosenBG() override {
        if (MS_UIManager* screen = Screen()) {
            screen->ApplyCurrentBG();
            if (screen->bgSelectionPanel) {
                screen->bgSelectionPanel->ClosePanel();
            }
        }
    }

private:
    ControllerBattery pipe_{SmokingBattery::Pipe};
    ControllerBattery vape_{SmokingBattery::Vape};
};

}  // namespace

// The function-local static is built on the first call, so the link exists even when another file
// calls this during static initialization. Later calls install the same object again.
void InstallScreenLink() {
    static ScreenLink link;
    GameplayLink::Install(link);
}

namespace {

// Installed as the program starts wherever the controller or the screen is linked in (their
// files call InstallScreenLink), so the link answers for them however they came to be.
const bool kInstalledAtStart = (InstallScreenLink(), true);

}  // namespace
