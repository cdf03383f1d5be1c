/*
 * Turns each activation of the component into at most one interstitial request, handing the
 * placement text to the ads manager as it stands.
 */
#include "ads/ADsCaller.h"

#include "ads/TQ_AdsManager.h"
#include "engine/Describer.h"

void ADsCaller::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("ShowInterstital", &ADsCaller::ShowInterstital);
    d.Field("ShowBigBanner", &ADsCaller::ShowBigBanner);
    d.Field("adPlacement", &ADsCaller::adPlacement);
}

void ADsCaller::OnEnable() {
    if (ShowInterstital) {
        TQ_AdsManager::PlayInterstitialAd(adPlacement);
    }
}
