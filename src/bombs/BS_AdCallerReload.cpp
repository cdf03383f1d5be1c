/*
 * Hides the ad banner when enabled; when disabled, shows it first and then moves it to the bottom.
 */
#include "bombs/BS_AdCallerReload.h"

#include "ads/TQ_AdsManager.h"
#include "engine/Describer.h"

void BS_AdCallerReload::Describe(engine::Describer& d) {
    Component::Describe(d);
}

void BS_AdCallerReload::OnEnable() {
    TQ_AdsManager::HideBanner();
}

void BS_AdCallerReload::OnDisable() {
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
}
