/*
 * Keeps a button's ad icon in step with a repeated availability check. Start saves the designed
 * sprite and colour and makes the first check; Update counts down to the later ones.
 * checkAdAvailability either restores the saved look or calls ShowLoadingLook, and while its last
 * answer was no, Update reapplies that look and turns the icon each frame. The saved look must be
 * taken before any check, because a check can overwrite it.
 */
#include "ads/TQ_RewardedButton.h"

#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_VariableExtension.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Transform.h"

void TQ_RewardedButton::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("adIconImage", &TQ_RewardedButton::adIconImage);
    d.Field("useSameColor", &TQ_RewardedButton::useSameColor);
    d.Field("loadingIconColor", &TQ_RewardedButton::loadingIconColor);
    d.Field("clockWiseLoadingIconRotation", &TQ_RewardedButton::clockWiseLoadingIconRotation);
    d.Field("recheckingTime", &TQ_RewardedButton::recheckingTime);
    d.Field("loadingAdRotationAngle", &TQ_RewardedButton::loadingAdRotationAngle);
    d.Field("_adAvailable", &TQ_RewardedButton::_adAvailable);
    d.Method("checkAdAvailability", &TQ_RewardedButton::checkAdAvailability);
}

void TQ_RewardedButton::Start() {
    _button = gameObject().GetComponent<engine::Button>();
    engine::Image* icon = adIconImage.Get();
    if (icon) {
        _DefaultAdIconColor = icon->color;
        _DefaultAdIconSprite = icon->sprite;
        icon->preserveAspect = true;
    }
    // Replaces the timer's initial value, so the first recheck comes one full `recheckingTime`
    // after Start.
    _recheckingTimer = recheckingTime;
    if (TQ_AdsManager* manager = TQ_AdsManager::Instance.Get()) {
        _loadingAdIconSprite = manager->Setting->adLoadingIcon;
    }
    checkAdAvailability();
    // ShowLoadingLook reads this colour each time it runs, so Update's next call picks the change
    // up. Without an icon the saved colour is still white.
    if (useSameColor) {
        loadingIconColor = _DefaultAdIconColor;
    }
    // The sign is turned once here, 10 becoming -10, so Update can simply add the angle in either
    // direction.
    if (clockWiseLoadingIconRotation) {
        loadingAdRotationAngle = -loadingAdRotationAngle;
    }
}

// While the manager's switch is off, the last answer, the icon and the button all stay as they
// are.
void TQ_RewardedButton::checkAdAvailability() {
    if (!TQ_AdsManager::CanCheckAdButtonAdAvailability) {
        return;
    }
    const bool available =
        TQ_VariableExtension::InternetAvailable() && TQ_AdsManager::RewardedAdAvailable();
    _adAvailable = available;
    if (engine::Image* icon = adIconImage.Get()) {
        engine::Transform& t = icon->transform();
        if (available) {
            icon->sprite = _DefaultAdIconSprite;
            // The icon may have no child, so the count is tested before the badge is touched.
            if (t.childCount() > 0) {
                t.GetChild(0)->gameObject().SetActive(true);
            }
            icon->color = _DefaultAdIconColor;
            // Drops the angle Update has added up while waiting, so the ad icon does not stay
            // tilted.
            t.localRotation(_adIconDefaultRotation);
        } else {
            ShowLoadingLook();
        }
    }
    TQ_AdsManager* manager = TQ_AdsManager::Instance.Get();
    // With the setting off, `interactable` is not written either way, leaving it to other code.
    if (manager && manager->Setting->DisableRewardedBtnifAdIsNotAvailable) {
        if (engine::Button* button = _button.Get()) {
            button->interactable = available;
        }
    }
}

// Sets fixed values and adds nothing up, so calling it every frame gives the same look; the
// turning is left to Update.
void TQ_RewardedButton::ShowLoadingLook() {
    engine::Image* icon = adIconImage.Get();
    if (!icon) {
        return;
    }
    icon->sprite = _loadingAdIconSprite;
    engine::Transform& t = icon->transform();
    if (t.childCount() > 0) {
        t.GetChild(0)->gameObject().SetActive(false);
    }
    icon->color = loadingIconColor;
}

void TQ_RewardedButton::Update() {
    _recheckingTimer -= Time().deltaTime();
    if (_recheckingTimer <= 0) {
        // The timer restarts from the full interval and any overshoot is dropped. An interval of 0
        // or less means a check every frame.
        _recheckingTimer = recheckingTime;
        checkAdAvailability();
    }
    if (!_adAvailable) {
        ShowLoadingLook();
        // Per frame, not per second: the spin follows the frame rate, as it always has.
        if (engine::Image* icon = adIconImage.Get()) {
            engine::Transform& t = icon->transform();
            t.localRotation(t.localRotation() + loadingAdRotationAngle);
        }
    }
}
