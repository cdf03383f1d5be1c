/*
 * Enabling asks for an interstitial and puts the medium rectangle up at the top; disabling takes
 * down the rectangle alone and leaves the interstitial as it is.
 */
#include "smoking/SS_AdCallerReload.h"

#include "ads/TQ_AdsManager.h"
#include "engine/Describer.h"

void SS_AdCallerReload::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("adPlacement", &SS_AdCallerReload::adPlacement);
}

void SS_AdCallerReload::OnEnable() {
    TQ_AdsManager::PlayInterstitialAd(adPlacement);
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::Top);
}

void SS_AdCallerReload::OnDisable() {
    TQ_AdsManager::HideMREC();
}
