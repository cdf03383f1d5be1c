/*
 * Keeps a rewarded-ad button's look and state in step with whether an ad can be shown. Start saves
 * the icon's normal look; checkAdAvailability then runs on start, on re-enabling and each time the
 * recheck timer runs out, picks the normal or the loading look and may shut the button. Update
 * spins the icon while no ad is available. While the manager's shared
 * CanCheckAdButtonAdAvailability is false the checks do nothing, and the last result stands.
 */
#include "ads/TQ_RewardedButton.h"

#include "ads/TQ_ADmob.h"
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
    _button = gameObject().GetComponentInParent<engine::Button>();
    engine::Image* icon = adIconImage.Get();
    if (icon) {
        // Saved before the first checkAdAvailability, which may overwrite both; taken later, the
        // loading look would become the normal one.
        _DefaultAdIconColor = icon->color;
        _DefaultAdIconSprite = icon->sprite;
        icon->preserveAspect = true;
    }
    _recheckingTimer = recheckingTime;
    if (TQ_AdsManager* manager = TQ_AdsManager::Instance.Get()) {
        _loadingAdIconSprite = manager->Setting->adLoadingIcon;
    }
    checkAdAvailability();
    if (useSameColor) {
        loadingIconColor = _DefaultAdIconColor;
    }
    if (clockWiseLoadingIconRotation) {
        loadingAdRotationAngle = -loadingAdRotationAngle;
    }
    if (engine::Button* b = _button.Get()) {
        SetButtonColors(*b);
    }
}

void TQ_RewardedButton::SetButtonColors(engine::Button& b) const {
    const engine::Color normal = b.normalColor;
    // Only alpha changes: a normal alpha of 0.5 gives half of kPressedAlpha here and half of
    // kDisabledAlpha below.
    b.pressedColor = {normal.r, normal.g, normal.b, normal.a * kPressedAlpha};
    b.disabledColor = {normal.r, normal.g, normal.b, normal.a * kDisabledAlpha};
    b.colorMultiplier = 1;
    b.fadeDuration = kFadeDuration;
}

void TQ_RewardedButton::OnEnable() {
    // Before Start the icon's defaults have not been saved, so a check could not restore the
    // normal look; Start makes the first check itself.
    if (IsStarted()) {
        checkAdAvailability();
    }
}

void TQ_RewardedButton::OnDisable() {
    // Reopens the button only if this component shut it, so a button that other code made
    // uninteractable is left alone.
    if (_madeUninteractable) {
        if (engine::Button* b = _button.Get()) {
            b->interactable = true;
        }
        _madeUninteractable = false;
    }
}

void TQ_RewardedButton::checkAdAvailability() {
    if (!TQ_AdsManager::CanCheckAdButtonAdAvailability) {
        return;
    }
    const bool online = TQ_VariableExtension::InternetAvailable();
    // Offline counts as unavailable even if the adapter still holds a loaded ad.
    const bool available = online && TQ_AdsManager::RewardedAdAvailable();
    _adAvailable = available;
    TQ_AdsManager* manager = TQ_AdsManager::Instance.Get();
    const bool shuts = manager && manager->Setting->DisableRewardedBtnifAdIsNotAvailable;
    TQ_ADmob* adapter = manager ? manager->admob.Get() : nullptr;
    if (shuts && !available && online && adapter && adapter->isInitialized &&
        adapter->RewardedWaterfallSpent()) {
        // A shut button is never pressed, and its press was what asked for the next ad once
        // every id had failed: the button asks instead, so it opens when one loads.
        adapter->RequestRewardedAd();
    }
    if (engine::Image* icon = adIconImage.Get()) {
        engine::Transform& t = icon->transform();
        if (available) {
            icon->sprite = _DefaultAdIconSprite;
            if (t.childCount() > 0) {
                t.GetChild(0)->gameObject().SetActive(true);
            }
            icon->color = _DefaultAdIconColor;
            // Undoes whatever angle the spin in Update has built up.
            t.localRotation(_adIconDefaultRotation);
        } else {
            ShowLoadingLook();
        }
    }
    if (shuts) {
        if (engine::Button* b = _button.Get()) {
            b->interactable = available;
            // Remembered so that OnDisable can undo it.
            _madeUninteractable = !available;
        }
    }
}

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
    // A recheckingTime of 2 gives a check about every 2 seconds; 0 or less gives one every frame.
    if (_recheckingTimer <= 0) {
        _recheckingTimer = recheckingTime;
        checkAdAvailability();
    }
    if (!_adAvailable) {
        ShowLoadingLook();
        // Per frame, not per second: the spin follows the frame rate, as it always has.
        if (engine::Image* icon = adIconImage.Get()) {
            // An angle of 5 adds 300 in a second at 60 frames per second and 150 at 30.
            engine::Transform& t = icon->transform();
            t.localRotation(t.localRotation() + loadingAdRotationAngle);
        }
    }
}
