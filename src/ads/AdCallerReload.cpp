/*
 * Ties a panel's activation and deactivation to static calls on the ads manager.
 */
#include "ads/AdCallerReload.h"

#include "ads/TQ_AdsManager.h"
#include "engine/Describer.h"

void AdCallerReload::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("dontShowAd", &AdCallerReload::dontShowAd);
    d.Field("adPlacement", &AdCallerReload::adPlacement);
}

void AdCallerReload::OnEnable() {
    if (!dontShowAd) {
        TQ_AdsManager::PlayInterstitialAd(adPlacement);
    }
    // Stands outside the check, so the banner is hidden even when dontShowAd holds the
    // interstitial back.
    TQ_AdsManager::HideBanner();
}

void AdCallerReload::OnDisable() {
    TQ_AdsManager::HideMREC();
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
}
