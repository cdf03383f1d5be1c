// The rewarded flow: showing a rewarded ad and settling its reward exactly once.

#include <utility>

#include <nlohmann/json.hpp>

#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_Log.h"
#include "ads/TQ_VariableExtension.h"
#include "engine/Clock.h"
#include "engine/World.h"

void TQ_AdsManager::ShowRewardedAd(std::function<void(bool)> userReward,
                                   const std::string& Placement) {
    TQ_AdsManager* manager = Instance.Get();
    if (!manager) {
        return;
    }
    Record("ads.rewarded", {{"placement", Placement}});
    manager->ShowRewarded(std::move(userReward), Placement);
}

void TQ_AdsManager::ShowRewarded(std::function<void(bool)> userReward,
                                 const std::string& Placement) {
    if (!TQ_VariableExtension::InternetAvailable()) {
        TQ_Log::ShowAndroidToast("No Internet Connection!");
        return;
    }
    PauseAdButtonCheck(kAdButtonPauseSeconds);
    _canShowNextAppOpen = false;
    TQ_ADmob* adapter = admob.Get();
    const bool initialized = adapter && adapter->isInitialized;
    if (initialized && adapter->HasRewarded(false)) {
        adapter->ShowRewardedAd(Placement);
        // Kept only for an ad that is on screen: a callback kept for an ad that never showed
        // could be answered by the reports of another.
        rewardCompleted_ = std::move(userReward);
        _mostFrequentRewardWatched = false;
        _rewardedAdStartTime = Time().realtimeSinceStartup();
        return;
    }
    if (initialized) {
        adapter->RequestRewardedAd();
    }
    TQ_Log::ShowAndroidToast("Sorry, No Ad is available right now");
}

void TQ_AdsManager::OnRewardedAdDismissed(bool isCompleted) {
    OnRewardedAdDismissed(isCompleted, Time().realtimeSinceStartup());
}

void TQ_AdsManager::OnRewardedAdDismissed(bool isCompleted, double reportTime) {
    if (_mostFrequentRewardWatched) {
        return;
    }
    world().time().timeScale(1);
    _mostFrequentRewardWatched = isCompleted;
    if (!_mostFrequentRewardWatched && reportTime > _rewardedAdStartTime + kWatchedAfterSeconds) {
        _mostFrequentRewardWatched = true;
    }
    if (rewardCompleted_) {
        // Taken out first: the callback may well ask for the next rewarded ad.
        std::function<void(bool)> callback = std::move(rewardCompleted_);
        rewardCompleted_ = nullptr;
        callback(isCompleted || _mostFrequentRewardWatched);
    }
    TimerReset();
}
