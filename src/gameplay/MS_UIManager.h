#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/WeaponType.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "gameplay/BG.h"
#include "gameplay/FireBtn.h"

class PanelManager;
class BGSelectionButtonHandler;

/// The gameplay screen's controls around the item: fire modes, rounds, battery meters, the
/// reload panel, the settings toggles, backgrounds, the palette and the leave button.
class MS_UIManager : public engine::Component {
    ENGINE_COMPONENT(MS_UIManager)
public:
    static engine::Ref<MS_UIManager> inst;

    engine::Ref<engine::AudioSource> BackBtn;
    engine::Ref<engine::GameObject> gameplayPanel;
    engine::Ref<engine::Image> bgImage;
    std::vector<BG> backgrounds;
    std::vector<engine::Ref<BGSelectionButtonHandler>> BGsHandler;
    engine::Ref<PanelManager> bgSelectionPanel;
    engine::Ref<PanelManager> reloadPanel;
    engine::Ref<engine::Text> reloadPanelCaptionText;
    engine::Ref<engine::Text> reloadPanelButtonText;
    engine::Ref<engine::Text> bulletCountext;
    std::vector<engine::Ref<engine::Image>> batteryFill;
    engine::Ref<engine::GameObject> colorPaletteTransform;
    std::vector<engine::Ref<engine::GameObject>> lightSaberUIObjs;
    std::vector<engine::Ref<engine::GameObject>> lightGunUIObjs;
    std::vector<engine::Ref<engine::GameObject>> TaserUIObjs;
    std::vector<engine::Ref<engine::GameObject>> TrimmerUIObjs;
    std::vector<engine::Ref<engine::Button>> toggleButtons;
    std::shared_ptr<const engine::Sprite> toggleOnSprite;
    std::shared_ptr<const engine::Sprite> toggleOffSprite;
    std::vector<FireBtn> FireBtns;
    bool AllowToPlay = true;
    engine::Ref<engine::GameObject> gamePlayCigarette;
    engine::Ref<engine::GameObject> gamePlayPipe;
    engine::Ref<engine::GameObject> gamePlayLighter;
    engine::Ref<engine::GameObject> reloadCigarette;
    engine::Ref<engine::GameObject> reloadPipe;
    engine::Ref<engine::GameObject> reloadLighter;
    engine::Ref<engine::GameObject> gamePlayBomb;
    engine::Ref<engine::GameObject> gamePlayTimeBomb;
    engine::Ref<engine::GameObject> reloadBomb;
    engine::Ref<engine::GameObject> reloadTimeBomb;

    static void Describe(engine::Describer& d);
    void Awake() override;
    void Start() override;

    // Called by the items and the other screens.
    void UpdateGunRelatedUI(WeaponType gunType);
    void SetSingleFireOnly(bool value);
    void FireSetting(int type);
    void SetCurrButtlletText(int Count);
    void OpenReloadPanel(WeaponType _currentGunType);
    /// The battery meters, for the electric devices only.
    void UIBatteryFill(float value);
    static void ShortHaptics();
    void ApplyCurrentBG();
    void InvokeReloadTimeBombEnable();
    void InvokeReloadBombEnable();

    // Bound to the scene's buttons.
    void SoundToggle(engine::Image* toggleImage);
    void FlashLightToggle(engine::Image* toggleImage);
    void HapticsToggle(engine::Image* toggleImage);
    void ActivatePanel(const std::string& panelName);
    void ActiveScene(int sceneIndex);
    void ActivateColorPalette();
    void ReloadCurrentGun();
    void ReloadRequest();
    void ShowBanner();
    void DestroyBigBanner();
    void IfExistingLighter();
    void IfExistingCigarette();
    void IfExistingCigar();
    void IfExistingPipe();
    void RechargeLighter();
    void RechargeCigarette();
    void RechargePipe();
    void ReloadSmokingPanel();
    void IfExistingTimeBomb();
    void IfExistingBomb();
    void ReloadTimeBomb();
    void ReloadTimeBombEnable();
    void ReloadBomb();
    void ReloadBombEnable();

    WeaponType currentWeaponType() const { return _currentWeaponType; }

private:
    void BannerPositionGiven();
    /// The scene's toggle buttons show the stored toggles, and the volume follows the sound one.
    void ApplyStoredToggles();
    /// A settings toggle pressed: its stored value switched and its icon showing the new state,
    /// with the press's feedback. While the screen sets itself up it only shows the stored value.
    void Toggle(engine::Image* toggleImage, bool (*read)(), void (*write)(bool));
    /// The smoking entry points' listing (MS_UIManagerSmoking.cpp).
    static void DescribeSmoking(engine::Describer& d);
    /// The icon a toggle button names by its object's path; nullptr when there is none.
    engine::Image* ToggleImageAt(const std::string& imagePath);
    /// Runs a button's designer bindings as a press would, whether or not it can be pressed now.
    void RunClickBindings(engine::Button& button);
    void SetButtonInteractable(const engine::Ref<engine::GameObject>& holder, bool interactable);

    /// The click sound and short vibration of a press, except while the screen sets itself up.
    void Feedback() const;

    WeaponType _currentWeaponType = WeaponType::Artillery;
    bool _settingUp = false;
};
