/*
 * Passes the adapter's reports on to the manager and keeps no state of its own. Reports about ads
 * on screen go to the manager that owns this link; AdsRemoved, the start-up callbacks, DestroyMREC
 * and ShowBanner use the manager's statics, so the last two act on whichever manager is Instance.
 */
#include "ads/TQ_AdsManagerLink.h"

#include "ads/TQ_AdsManager.h"

bool TQ_AdsManagerLink::AdsRemoved() const {
    return TQ_AdsManager::AdsRemoved;
}

void TQ_AdsManagerLink::NetworkInitialized() {
    // A copy: a callback may add another.
    const OnAdnetworkInit callbacks = TQ_AdsManager::OnAdmobInitSuccess;
    for (const auto& callback : callbacks) {
        // Calling an empty std::function throws, so an empty entry is passed over.
        if (callback) {
            callback();
        }
    }
}

void TQ_AdsManagerLink::OnAppStateChanged(AppForegroundState state) {
    manager_.OnAppStateChanged(state);
}

void TQ_AdsManagerLink::InterstitialDismissed() {
    manager_.InterstitialDismissed();
}

void TQ_AdsManagerLink::OnRewardedAdDismissed(bool isCompleted) {
    manager_.OnRewardedAdDismissed(isCompleted);
}

void TQ_AdsManagerLink::OnRewardedAdDismissed(bool isCompleted, double reportTime) {
    manager_.OnRewardedAdDismissed(isCompleted, reportTime);
}

void TQ_AdsManagerLink::HideAllBanners() {
    manager_.HideAllBanners();
}

void TQ_AdsManagerLink::AppOpenShowing() {
    manager_.showingAppOpen = true;
}

void TQ_AdsManagerLink::CheckFirstTimeAppOpen() {
    manager_.CheckFirstTimeAppOpen();
}

void TQ_AdsManagerLink::AppOpenPresentFailed() {
    manager_.AppOpenPresentFailed();
}

void TQ_AdsManagerLink::AppOpenDismissed() {
    manager_.AppOpenDismissed();
}

// Hands out a bare pointer; ownership stays with the manager's shared_ptr.
TQ_AdsSetting* TQ_AdsManagerLink::Setting() const {
    return manager_.Setting.get();
}

void TQ_AdsManagerLink::DestroyMREC() {
    TQ_AdsManager::DestroyMREC();
}

void TQ_AdsManagerLink::ShowBanner() {
    TQ_AdsManager::ShowBanner();
}
