#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdScreenPosition.h"
#include "engine/Component.h"

/// The one entry point for advertisements. Every call returns at once; ads never block play.
///
/// For now each call only says what was asked for on the trace, through the live manager
/// (none: nothing happens): "ads.banner.show", "ads.banner.hide", "ads.banner.destroy",
/// "ads.banner.position" {"position"}, the same four as "ads.mrec.*", "ads.interstitial"
/// {"placement"} and "ads.rewarded" {"placement"}. The ad network, its timers and the
/// rewarded flow come later; until then no rewarded ad is ever available and the reward
/// callback is never called.
class TQ_AdsManager : public engine::Component {
    ENGINE_COMPONENT(TQ_AdsManager)
public:
    static engine::Ref<TQ_AdsManager> Instance;
    static bool AdsRemoved;

    /// The first manager serves the whole run and keeps its object across scene loads; one met
    /// in a later scene removes its own object.
    void Awake() override;

    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void RepositionBanner(AdScreenPosition position);
    static void ShowMREC();
    static void HideMREC();
    static void DestroyMREC();
    static void RepositionMrecBanner(AdScreenPosition position);
    static void PlayInterstitialAd(const std::string& Placement);
    /// Shows a rewarded ad; `userReward` is called later, at most once, on the frame loop.
    static void ShowRewardedAd(std::function<void(bool)> userReward, const std::string& Placement);
    static bool RewardedAdAvailable();

private:
    static void Record(const char* event, nlohmann::json data = nlohmann::json::object());
};
