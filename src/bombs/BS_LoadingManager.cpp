#include "bombs/BS_LoadingManager.h"

#include "ads/TQ_AdsManager.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"

namespace {

constexpr float kStandSeconds = 3;
constexpr float kAdSeconds = 2.5f;

}  // namespace

void BS_LoadingManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("TurnOffLoadingPanel", &BS_LoadingManager::TurnOffLoadingPanel);
    d.Method("BigBanner", &BS_LoadingManager::BigBanner);
    d.Method("DestroyBigBanner", &BS_LoadingManager::DestroyBigBanner);
}

void BS_LoadingManager::OnEnable() {
    // Shown again before an earlier showing ran out, it stands its full time once more: the
    // earlier showing's calls would take it down or end its ad early.
    CancelInvoke();
    if (gameObject().activeSelf()) {
        Invoke("TurnOffLoadingPanel", kStandSeconds);
    }
    Invoke("BigBanner", 0);
    Invoke("DestroyBigBanner", kAdSeconds);
}

void BS_LoadingManager::TurnOffLoadingPanel() {
    gameObject().SetActive(false);
}

void BS_LoadingManager::BigBanner() {
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::Top);
}

void BS_LoadingManager::DestroyBigBanner() {
    TQ_AdsManager::HideMREC();
}
