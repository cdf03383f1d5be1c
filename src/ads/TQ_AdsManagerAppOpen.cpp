// The app-open rules: when an app-open ad may show, and what its end brings back.

#include <memory>
#include <string>

#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_Log.h"
#include "engine/World.h"

// Coming back to the foreground is what triggers an app-open ad; other states are only logged.
void TQ_AdsManager::OnAppStateChanged(AppForegroundState state) {
    world().log().Info(std::string("App State is ") + AppForegroundStateName(state));
    if (state == AppForegroundState::Foreground) {
        ShowAppOpen();
    }
}

// Blocks one attempt, not all later ones. After this call the next ShowAppOpen shows nothing but
// sets the flag to true, and the one after that may show. ShowRewarded clears the same flag.
void TQ_AdsManager::BlockNextAppOpen() {
    _canShowNextAppOpen = false;
}

void TQ_AdsManager::ShowAppOpen() {
    // Returns before the flag is touched, so a call made while an ad is up does not use up a
    // pending block.
    if (showingAppOpen) {
        return;
    }
    if (!AdsRemoved && _canShowNextAppOpen) {
        TQ_Log::DebugLog("AdsManager: ShowApp open Called");
        // The posted work may run after the manager has been destroyed, so it holds a weak
        // reference and checks again before using it.
        std::weak_ptr<engine::Component> self = SharedFromThis();
        world().mainThread().Post([self] {
            std::shared_ptr<engine::Component> alive = self.lock();
            if (!alive || alive->IsDestroyed()) {
                return;
            }
            TQ_Log::DebugLog("AdsManager: Calling admob ShowAppOpen");
            if (TQ_ADmob* adapter = static_cast<TQ_AdsManager&>(*alive).admob.Get()) {
                adapter->ShowAppOpen();
            }
        });
    } else {
        // The blocked attempt is swallowed; the next one may show.
        _canShowNextAppOpen = true;
    }
}

void TQ_AdsManager::CheckFirstTimeAppOpen() {
    if (showAppOpenOnLoad) {
        // Cleared before the attempt, so the start-up ad gets one chance; ads loaded later, such
        // as the reload after a close, do not show themselves.
        showAppOpenOnLoad = false;
        if (TQ_AdsManager* manager = Instance.Get()) {
            manager->ShowAppOpen();
        }
    }
}

void TQ_AdsManager::AppOpenDismissed() {
    TQ_Log::DebugLog("Ads Manager: App open Dismissed");
    // Brings back the banner that was hidden for the ad, unless ads have been removed.
    ShowBanner();
    showingAppOpen = false;
}

void TQ_AdsManager::AppOpenPresentFailed() {
    TQ_Log::DebugLog("Ads Manager: App open could not be shown");
    ShowBanner();
    showingAppOpen = false;
}
