#include "ads/TQ_AdsManager.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<TQ_AdsManager> TQ_AdsManager::Instance;
bool TQ_AdsManager::AdsRemoved = false;

void TQ_AdsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    // Only a root object survives a scene load on its own.
    transform().SetParent(nullptr);
    world().DontDestroyOnLoad(gameObject());
}

void TQ_AdsManager::Record(const char* event, nlohmann::json data) {
    if (TQ_AdsManager* manager = Instance.Get()) {
        manager->world().trace().Record(event, std::move(data));
    }
}

void TQ_AdsManager::ShowBanner() {
    Record("ads.banner.show");
}

void TQ_AdsManager::HideBanner() {
    Record("ads.banner.hide");
}

void TQ_AdsManager::DestroyBanner() {
    Record("ads.banner.destroy");
}

void TQ_AdsManager::RepositionBanner(AdScreenPosition position) {
    Record("ads.banner.position", {{"position", AdScreenPositionName(position)}});
}

void TQ_AdsManager::ShowMREC() {
    Record("ads.mrec.show");
}

void TQ_AdsManager::HideMREC() {
    Record("ads.mrec.hide");
}

void TQ_AdsManager::DestroyMREC() {
    Record("ads.mrec.destroy");
}

void TQ_AdsManager::RepositionMrecBanner(AdScreenPosition position) {
    Record("ads.mrec.position", {{"position", AdScreenPositionName(position)}});
}

void TQ_AdsManager::PlayInterstitialAd(const std::string& Placement) {
    Record("ads.interstitial", {{"placement", Placement}});
}

void TQ_AdsManager::ShowRewardedAd(std::function<void(bool)> /*userReward*/,
                                   const std::string& Placement) {
    // No ad can be shown yet, and a reward is only ever given for an ad that was shown.
    Record("ads.rewarded", {{"placement", Placement}});
}

bool TQ_AdsManager::RewardedAdAvailable() {
    return false;
}
