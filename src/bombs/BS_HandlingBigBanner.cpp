#include "bombs/BS_HandlingBigBanner.h"

#include "ads/TQ_AdsManager.h"
#include "engine/Describer.h"

namespace {

constexpr float kShowDelay = 3;

}  // namespace

void BS_HandlingBigBanner::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("BigBanner", &BS_HandlingBigBanner::BigBanner);
    d.Method("DestroyBigBanner", &BS_HandlingBigBanner::DestroyBigBanner);
}

void BS_HandlingBigBanner::OnEnable() {
    Invoke("BigBanner", kShowDelay);
}

void BS_HandlingBigBanner::OnDisable() {
    // A screen left before its ad came must not have the ad come after it, over another one.
    CancelInvoke("BigBanner");
    TQ_AdsManager::HideMREC();
}

void BS_HandlingBigBanner::BigBanner() {
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::Top);
}

void BS_HandlingBigBanner::DestroyBigBanner() {
    TQ_AdsManager::HideMREC();
}
