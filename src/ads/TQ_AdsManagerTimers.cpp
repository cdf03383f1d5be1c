// The interstitial gap, the auto-play and idle timers, and the interstitial request.

#include <nlohmann/json.hpp>

#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_Log.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace {

/// A countdown ends on the frame it reaches 0, unless it has run past -1: a timer set that
/// far below 0 never ends (kept as the game always had it).
bool Ended(float value) {
    return value <= 0 && value > -1;
}

}  // namespace

void TQ_AdsManager::TimerReset() {
    adGapTimer = static_cast<float>(Setting->InterAdGap);
    adsGapOver = false;
    AutoAdStatus = false;
    AutoAdtimer = static_cast<float>(Setting->AutoAdTimer);
}

void TQ_AdsManager::ResetAdTimer() {
    TimerReset();
}

void TQ_AdsManager::Update() {
    StepTimers(Time().deltaTime());
}

void TQ_AdsManager::StepTimers(float dt) {
    if (!adsGapOver) {
        adGapTimer -= dt;
        if (Ended(adGapTimer)) {
            adsGapOver = true;
        }
    }
    if (Setting->AutoplayInterstitial && !AutoAdStatus) {
        AutoAdtimer -= dt;
        if (Ended(AutoAdtimer)) {
            AutoAdStatus = true;
            AutoplayInterstitial();
        }
    }
    if (Setting->PlayIdleInterstital) {
        if (world().input().GetMouseButton(0)) {
            IdleAdTimer = 0;
        }
        if (IdleAdTimer > static_cast<float>(Setting->IdleAdTime)) {
            idleAdTimerStatus = true;
            ShowIdelAd();
        } else {
            idleAdTimerStatus = false;
            IdleAdTimer += dt;
        }
    }
}

void TQ_AdsManager::AutoplayInterstitial() {
    PlayInterstitialAd("AutoPlay");
}

void TQ_AdsManager::ShowIdelAd() {
    IdleAdTimer = 0;
    if (idleAdTimerStatus) {
        idleAdTimerStatus = false;
        TQ_Log::DebugLog("showing ad times .....");
        PlayInterstitialAd("IdleScreenAd");
    }
}

void TQ_AdsManager::PlayInterstitialAd(const std::string& Placement) {
    TQ_AdsManager* manager = Instance.Get();
    if (!manager) {
        return;
    }
    Record("ads.interstitial", {{"placement", Placement}});
    if (AdsRemoved || !manager->adsGapOver) {
        return;
    }
    TQ_ADmob* adapter = manager->admob.Get();
    // A full-screen ad still on screen (the idle or auto-play timer falling due under it) is
    // treated as the gap: nothing is asked for, so it is never taken off the screen unclosed.
    if (adapter && adapter->FullScreenOnScreen()) {
        return;
    }
    manager->_canShowNextAppOpen = false;
    if (!adapter || !adapter->isInitialized) {
        return;
    }
    if (adapter->HasInterstitial(false)) {
        adapter->ShowInterstitial(Placement);
    } else {
        adapter->RequestInterstitial();
    }
}

void TQ_AdsManager::InterstitialDismissed() {
    world().time().timeScale(1);
    TimerReset();
}
