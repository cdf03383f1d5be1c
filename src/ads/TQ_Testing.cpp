/*
 * Passes hand-triggered ad requests straight on to the ad manager and keeps no state of its own.
 * Describe registers the handlers by name with the engine after the base component has described
 * itself. A rewarded ad reports back through a callback that shows its outcome as a toast.
 */
#include "ads/TQ_Testing.h"

#include "ads/TQ_AdsManager.h"
#include "ads/TQ_Log.h"
#include "engine/Describer.h"

void TQ_Testing::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("ShowBanner", &TQ_Testing::ShowBanner);
    d.Method("HideBanner", &TQ_Testing::HideBanner);
    d.Method("DestroyBanner", &TQ_Testing::DestroyBanner);
    d.Method("ShowInterstitial", &TQ_Testing::ShowInterstitial);
    d.Method("ShowRewarded", &TQ_Testing::ShowRewarded);
    d.Method("ShowMREC", &TQ_Testing::ShowMREC);
    d.Method("HideMREC", &TQ_Testing::HideMREC);
    d.Method("DestroyMREC", &TQ_Testing::DestroyMREC);
    d.Method("ShowAppOpen", &TQ_Testing::ShowAppOpen);
}

void TQ_Testing::ShowBanner() {
    TQ_AdsManager::ShowBanner();
}

void TQ_Testing::HideBanner() {
    TQ_AdsManager::HideBanner();
}

void TQ_Testing::DestroyBanner() {
    TQ_AdsManager::DestroyBanner();
}

void TQ_Testing::ShowInterstitial() {
    TQ_AdsManager::PlayInterstitialAd("Simple_S");
}

void TQ_Testing::ShowRewarded() {
    // The lambda captures nothing, so it stays valid even if this component is gone when the ad
    // ends.
    TQ_AdsManager::ShowRewardedAd(
        [](bool completed) {
            TQ_Log::ShowAndroidToast(completed ? "Rewarded Ad Completed"
                                               : "Rewarded Ad NOT Completed");
        },
        "");
}

void TQ_Testing::ShowMREC() {
    TQ_AdsManager::ShowMREC();
}

void TQ_Testing::HideMREC() {
    TQ_AdsManager::HideMREC();
}

void TQ_Testing::DestroyMREC() {
    TQ_AdsManager::DestroyMREC();
}

void TQ_Testing::ShowAppOpen() {
    // This call needs a live manager object, unlike the static ones above; without one the press
    // does nothing.
    if (TQ_AdsManager* manager = TQ_AdsManager::Instance.Get()) {
        manager->ShowAppOpen();
    }
}
