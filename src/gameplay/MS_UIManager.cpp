/*
 * Runs the gameplay screen's controls: panels, fire-mode buttons, the reload prompt, battery
 * fills, backgrounds, the colour palette and the banner. Describe registers fields and handlers
 * under string names, Awake publishes the instance and applies the background, and Start then
 * opens the gameplay panel without feedback. UpdateGunRelatedUI records the item kind that
 * UIBatteryFill later checks, so it has to run before battery updates can show. Fire mode, palette
 * use and reloading pass to MS_GameManger through its static Instance, while GameMode is a flag
 * shared with it that gates the reload prompt. Scene references are tested before use, so an unset
 * one is skipped.
 */
#include "gameplay/MS_UIManager.h"

#include <string>

#include "ads/TQ_AdsManager.h"
#include "core/ItemKinds.h"
#include "core/Prefs.h"
#include "devices/SoundManager.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/ScreenLink.h"
#include "menus/BGSelectionButtonHandler.h"
#include "menus/PanelManager.h"

// Null until Awake assigns it, so a caller running earlier has to test it.
engine::Ref<MS_UIManager> MS_UIManager::inst;

namespace {

// Accepts an unset reference and does nothing, which lets the callers below pass optional scene
// objects without their own checks.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Unset entries are skipped one by one; an empty list does nothing.
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        SetActive(object, active);
    }
}

// Silent when no SoundManager has registered itself.
void ClickSound() {
    if (SoundManager::inst) {
        SoundManager::inst->ButtonClicked();
    }
}

void PlayBackSound(const engine::Ref<engine::AudioSource>& source) {
    if (source) {
        source->Play();
    }
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

}  // namespace

// The quoted names are the keys that data and buttons bind to; they are separate from the C++
// identifiers, so renaming a member leaves its key as it was, and changing a key breaks whatever
// refers to it.
void MS_UIManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("BackBtn", &MS_UIManager::BackBtn)
        .Field("gameplayPanel", &MS_UIManager::gameplayPanel)
        .Field("bgImage", &MS_UIManager::bgImage)
        .Field("backgrounds", &MS_UIManager::backgrounds)
        .Field("BGsHandler", &MS_UIManager::BGsHandler)
        .Field("bgSelectionPanel", &MS_UIManager::bgSelectionPanel)
        .Field("reloadPanel", &MS_UIManager::reloadPanel)
        .Field("reloadPanelCaptionText", &MS_UIManager::reloadPanelCaptionText)
        .Field("reloadPanelButtonText", &MS_UIManager::reloadPanelButtonText)
        .Field("bulletCountext", &MS_UIManager::bulletCountext)
        .Field("batteryFill", &MS_UIManager::batteryFill)
        .Field("colorPaletteTransform", &MS_UIManager::colorPaletteTransform)
        .Field("lightSaberUIObjs", &MS_UIManager::lightSaberUIObjs)
        .Field("lightGunUIObjs", &MS_UIManager::lightGunUIObjs)
        .Field("TaserUIObjs", &MS_UIManager::TaserUIObjs)
        .Field("TrimmerUIObjs", &MS_UIManager::TrimmerUIObjs)
        .Field("toggleButtons", &MS_UIManager::toggleButtons)
        .Field("toggleOnSprite", &MS_UIManager::toggleOnSprite)
        .Field("toggleOffSprite", &MS_UIManager::toggleOffSprite)
        .Field("FireBtns", &MS_UIManager::FireBtns)
        .Field("AllowToPlay", &MS_UIManager::AllowToPlay)
        .Field("gamePlayCigarette", &MS_UIManager::gamePlayCigarette)
        .Field("gamePlayPipe", &MS_UIManager::gamePlayPipe)
        .Field("gamePlayLighter", &MS_UIManager::gamePlayLighter)
        .Field("reloadCigarette", &MS_UIManager::reloadCigarette)
        .Field("reloadPipe", &MS_UIManager::reloadPipe)
        .Field("reloadLighter", &MS_UIManager::reloadLighter)
        .Field("gamePlayBomb", &MS_UIManager::gamePlayBomb)
        .Field("gamePlayTimeBomb", &MS_UIManager::gamePlayTimeBomb)
        .Field("reloadBomb", &MS_UIManager::reloadBomb)
        .Field("reloadTimeBomb", &MS_UIManager::reloadTimeBomb);

    // The toggle buttons name their own icon by its object's path.
    d.Operation<MS_UIManager>("SoundToggle", [](MS_UIManager& self, const std::string& path) {
        // The argument is the icon's path, not an on/off value; ToggleImageAt turns it into the
        // image that the toggle method receives.
        self.SoundToggle(self.ToggleImageAt(path));
    });
    d.Operation<MS_UIManager>("FlashLightToggle", [](MS_UIManager& self, const std::string& path) {
        self.FlashLightToggle(self.ToggleImageAt(path));
    });
    d.Operation<MS_UIManager>("HapticsToggle", [](MS_UIManager& self, const std::string& path) {
        self.HapticsToggle(self.ToggleImageAt(path));
    });
    d.Method("ActivatePanel", &MS_UIManager::ActivatePanel);
    d.Method("ActiveScene", &MS_UIManager::ActiveScene).SceneIndexArgument();
    d.Method("ActivateColorPalette", &MS_UIManager::ActivateColorPalette);
    d.Method("ReloadCurrentGun", &MS_UIManager::ReloadCurrentGun);
    d.Method("ReloadRequest", &MS_UIManager::ReloadRequest);
    d.Method("ShowBanner", &MS_UIManager::ShowBanner);
    d.Method("DestroyBigBanner", &MS_UIManager::DestroyBigBanner);
    d.Method("FireSetting", &MS_UIManager::FireSetting);
    d.Method("SetCurrButtlletText", &MS_UIManager::SetCurrButtlletText);
    d.Method("UIBatteryFill", &MS_UIManager::UIBatteryFill);
    d.Method("ApplyCurrentBG", &MS_UIManager::ApplyCurrentBG);
    // ShortHaptics needs no instance, so both the component and the string argument are ignored.
    d.Operation<MS_UIManager>("ShortHaptics",
                              [](MS_UIManager&, const std::string&) { ShortHaptics(); });
    // Adds further entries to the same describer, so this list is not the whole registration.
    DescribeSmoking(d);
    d.Method("IfExistingTimeBomb", &MS_UIManager::IfExistingTimeBomb);
    d.Method("IfExistingBomb", &MS_UIManager::IfExistingBomb);
    d.Method("ReloadTimeBomb", &MS_UIManager::ReloadTimeBomb);
    d.Method("ReloadTimeBombEnable", &MS_UIManager::ReloadTimeBombEnable);
    d.Method("InvokeReloadTimeBombEnable", &MS_UIManager::InvokeReloadTimeBombEnable);
    d.Method("ReloadBomb", &MS_UIManager::ReloadBomb);
    d.Method("ReloadBombEnable", &MS_UIManager::ReloadBombEnable);
    d.Method("InvokeReloadBombEnable", &MS_UIManager::InvokeReloadBombEnable);
}

void MS_UIManager::Awake() {
    InstallScreenLink();
    // A later instance replaces an earlier one here without any check.
    inst = this;
    ApplyCurrentBG();
    if (bgImage) {
        bgImage->color = engine::Color::White();
    }
    AllowToPlay = true;
}

void MS_UIManager::Start() {
    // Setting the screen up presses nothing for the player: no click sound and no vibration.
    _settingUp = true;
    ActivatePanel("Gameplay");
    ApplyStoredToggles();
    // Has to be cleared once the stored toggles are applied: left true, it would keep Feedback
    // silent for the rest of the screen's life.
    _settingUp = false;
    TQ_AdsManager::HideMREC();
}

// Click and vibration for a press, both suppressed while Start is setting the screen up.
void MS_UIManager::Feedback() const {
    if (!_settingUp) {
        ClickSound();
        ShortHaptics();
    }
}

// ---- panels and the item's controls -------------------------------------------------------

void MS_UIManager::ActivatePanel(const std::string& panelName) {
    // The name is matched exactly: "Gameplay" shows the panel and sets GameMode, and any other
    // string hides it and clears GameMode, after which OpenReloadPanel returns at once.
    Feedback();
    const bool gameplay = panelName == "Gameplay";
    SetActive(gameplayPanel, gameplay);
    MS_GameManger::GameMode = gameplay;
    BannerPositionGiven();
}

// With neither bomb panel active in the hierarchy the banner is left untouched; with both active
// the same request is simply made twice.
void MS_UIManager::BannerPositionGiven() {
    // The bomb panels sit above the banner's bottom place; each asks for it again.
    if (gamePlayBomb && gamePlayBomb->activeInHierarchy()) {
        TQ_AdsManager::ShowBanner();
        TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
    }
    if (gamePlayTimeBomb && gamePlayTimeBomb->activeInHierarchy()) {
        TQ_AdsManager::ShowBanner();
        TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
    }
}

void MS_UIManager::UpdateGunRelatedUI(WeaponType gunType) {
    // Stored even when the kind has no row in the table; UIBatteryFill looks it up again on each
    // call.
    _currentWeaponType = gunType;
    // Groups are only ever shown here; the scene decides which start hidden.
    const ItemKind* row = FindItemKind(gunType);
    const ItemPanels panels = row != nullptr ? row->panels : ItemPanels::None;
    if (panels == ItemPanels::Trimmer) {
        SetAllActive(TrimmerUIObjs, true);
    } else if (panels == ItemPanels::Taser) {
        SetAllActive(TaserUIObjs, true);
    } else if (panels == ItemPanels::LightSaber) {
        SetAllActive(lightSaberUIObjs, true);
    }
    // Unlike the three groups above, this one is also hidden, whenever the kind's panels are not
    // LightGun.
    SetAllActive(lightGunUIObjs, panels == ItemPanels::LightGun);
}

// True shows the Parent of the second button and false hides it. Index 1 is the mode FireSetting
// turns into autoFire; with fewer than two buttons nothing happens.
void MS_UIManager::SetSingleFireOnly(bool value) {
    if (FireBtns.size() > 1) {
        SetActive(FireBtns[1].Parent, value);
    }
}

// Selects one fire mode by button index. Type 0 leaves autoFire and UseShake both false, 1 sets
// autoFire, 2 sets UseShake. With three buttons, type 3 is logged and returns before any state
// changes.
void MS_UIManager::FireSetting(int type) {
    if (type < 0 || static_cast<std::size_t>(type) >= FireBtns.size()) {
        world().log().Error("FireSetting: there is no fire mode " + std::to_string(type) +
                            " among " + std::to_string(FireBtns.size()) + " buttons");
        return;
    }
    MS_GameManger* controller = MS_GameManger::Instance.Get();
    if (controller) {
        // Cleared up front because only type 2 sets it again below; otherwise shake would survive
        // a switch to another mode.
        controller->UseShake = false;
    }
    // Every button is reset before the chosen one is marked, so the previous choice needs no
    // tracking.
    for (const FireBtn& button : FireBtns) {
        SetActive(button.CheckBox, false);
        if (button.Toggle) {
            button.Toggle->interactable = true;
        }
    }
    const FireBtn& chosen = FireBtns[static_cast<std::size_t>(type)];
    if (chosen.Toggle) {
        // The active mode's toggle cannot be pressed again until another mode is chosen.
        chosen.Toggle->interactable = false;
    }
    SetActive(chosen.CheckBox, true);
    if (controller) {
        controller->autoFire = type == 1;
        if (type == 2) {
            controller->UseShake = true;
        }
        // Called after autoFire and UseShake are final, so the controller sees the new mode.
        controller->SetBulletParticles();
    }
    PlayBackSound(BackBtn);
}

void MS_UIManager::SetCurrButtlletText(int Count) {
    SetText(bulletCountext, "x" + std::to_string(Count));
}

// Ignored unless the kind last given to UpdateGunRelatedUI belongs to the Electric family. The
// value goes to each fill as received, with no clamping here.
void MS_UIManager::UIBatteryFill(float value) {
    const ItemKind* row = FindItemKind(_currentWeaponType);
    if (row == nullptr || row->family != ItemFamily::Electric) {
        return;
    }
    for (const auto& fill : batteryFill) {
        if (fill) {
            fill->fillAmount(value);
        }
    }
}

// The wording follows the kind passed in, not the one stored by UpdateGunRelatedUI. A kind without
// a table row counts as Keep, so the panel still opens with its previous text.
void MS_UIManager::OpenReloadPanel(WeaponType _currentGunType) {
    if (!MS_GameManger::GameMode) {
        return;
    }
    const ItemKind* row = FindItemKind(_currentGunType);
    const ReloadWords words = row != nullptr ? row->reloadWords : ReloadWords::Keep;
    if (words == ReloadWords::Reload) {
        SetText(reloadPanelButtonText, "RELOAD");
        SetText(reloadPanelCaptionText, "You need to reload Your Gun!");
    } else if (words == ReloadWords::Recharge) {
        SetText(reloadPanelButtonText, "RECHARGE");
        SetText(reloadPanelCaptionText, "THE POWER HAS RUN OUT CHARGE IT TO USE!");
    }
    // Any other kind (artillery) keeps whatever the panel said last.
    if (reloadPanel) {
        reloadPanel->OpenPanel();
    }
}

void MS_UIManager::ReloadCurrentGun() {
    if (MS_GameManger::Instance) {
        MS_GameManger::Instance->ReloadGun();
    }
    // The panel closes even when there is no controller to reload.
    if (reloadPanel) {
        reloadPanel->ClosePanel();
    }
}

void MS_UIManager::ReloadRequest() {
    // The reload follows straight after this call and does not depend on its outcome.
    TQ_AdsManager::PlayInterstitialAd("ReloadGun");
    ReloadCurrentGun();
}

// ---- backgrounds, palette, scenes, banners ------------------------------------------------

void MS_UIManager::ApplyCurrentBG() {
    // The stored index may outlive a longer list of backgrounds: fall back to the first.
    if (bgImage && !backgrounds.empty()) {
        const int stored = Prefs::CurrentBGIndex();
        // The sign is tested before the cast to an unsigned index. With 5 backgrounds, a stored 4
        // is used as it is, while 5 or -1 gives index 0.
        const bool inRange = stored >= 0 && static_cast<std::size_t>(stored) < backgrounds.size();
        bgImage->sprite = backgrounds[inRange ? static_cast<std::size_t>(stored) : 0].sprite;
    }
    // Runs even when no background could be applied, so the selection buttons still refresh their
    // outlines.
    for (const auto& handler : BGsHandler) {
        if (handler) {
            handler->CheckOutlineColor();
        }
    }
}

void MS_UIManager::ActivateColorPalette() {
    if (colorPaletteTransform) {
        const bool shown = colorPaletteTransform->activeSelf();
        if (MS_GameManger::Instance) {
            // ColorUsed follows the palette's new state: hidden becomes shown and true, shown
            // becomes hidden and false.
            MS_GameManger::Instance->ColorUsed = !shown;
        }
        colorPaletteTransform->SetActive(!shown);
    }
    // Feedback is given even when no palette is set.
    Feedback();
}

void MS_UIManager::ActiveScene(int sceneIndex) {
    // Asked for between frames, the load happens at once and takes this component with it:
    // keep what the click sound needs first.
    const engine::Ref<engine::AudioSource> backSound = BackBtn;
    world().LoadScene(sceneIndex);
    PlayBackSound(backSound);
}

void MS_UIManager::ShowBanner() {
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
    TQ_AdsManager::HideMREC();
}

void MS_UIManager::DestroyBigBanner() {
    TQ_AdsManager::HideMREC();
}
