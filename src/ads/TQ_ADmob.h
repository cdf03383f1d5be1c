#pragma once

#include <string>
#include <vector>

#include "ads/AdScreenPosition.h"
#include "ads/ImpressionData.h"
#include "engine/Component.h"
#include "platform/AdNetwork.h"

/// The only component that talks to the ad network's SDK (the world's platform::AdNetwork). It
/// starts the network, loads and shows the five formats, walks each format's list of ad-unit ids
/// as a waterfall when loads fail, hands each paid impression to the revenue event, reports each
/// step to analytics and passes the ads' lifecycle back to the manager. The manager makes it, on
/// a child object named "[AutoInstancing] Admob_Network", and is its only caller; it reads its
/// configuration from TQ_AdsManager::Instance->Setting.
///
/// The network reports from its own thread. The adapter never acts there: each report is posted
/// to the frame loop (World::mainThread) and handled in the frame, so every field here is touched
/// on the frame loop only. A report of an ad the adapter no longer holds is dropped; a reward or
/// a closing settles a reward only for the rewarded ad that was put on screen.
///
/// Definitions by subsystem: start-up and reports here; requests and the waterfall in
/// TQ_ADmobRequests.cpp; shows, hides and destroys in TQ_ADmobShows.cpp; the app-open cycle in
/// TQ_ADmobAppOpen.cpp.
class TQ_ADmob : public engine::Component {
    ENGINE_COMPONENT(TQ_ADmob)
public:
    /// How long after a rewarded ad closed its reward report may still come and count. The
    /// network may tell of the close before it tells of the reward; a player who watched to the
    /// end must not lose the reward to that order.
    static constexpr double kLateRewardSeconds = 0.5;
    static constexpr float kBannerFollowUpSeconds = 5.0f;

    platform::AdHandle bannerView = 0;
    platform::AdHandle mrecView = 0;
    platform::AdHandle interstitialAd = 0;
    platform::AdHandle rewardedAd = 0;
    platform::AdHandle appOpenAd = 0;
    int bannerIndex = 0;
    int mrecIndex = 0;
    int interIndex = 0;
    int rewardIndex = 0;
    int appOpenIndex = 0;
    bool _mIsShowingAppOpenAd = false;
    bool _mrecStatus = false;
    bool _mrecWasActive = false;
    bool _bannerWasActive = false;
    bool bannerStatus = false;
    bool _loadingAppOpen = false;
    ImpressionData bannerImp{"", AdFormat::Banner};
    ImpressionData mrecImp{"", AdFormat::MREC};
    ImpressionData interImp{"", AdFormat::Interstitial};
    ImpressionData rewardedImp{"", AdFormat::Rewarded};
    ImpressionData appOpenImp{"", AdFormat::AppOpen};
    bool isInitialized = false;

    static void Describe(engine::Describer& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Initialize();
    void RequestBanner();
    void RequestMREC();
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestAppOpenAd();
    void ShowBanner();
    void ShowMREC();
    void ShowInterstitial(const std::string& Placement);
    void ShowRewardedAd(const std::string& Placement);
    void ShowAppOpen();
    void HideBanner();
    void HideMREC();
    void DestroyBanner();
    void DestroyMREC();
    void DestroyAppOpen();
    void LoadNextAppOpen();
    void ChangeBannerPos();
    void ChangeMrecBannerPos();
    void CheckOnBannerLoadActions();
    bool HasInterstitial(bool doRequest);
    bool HasRewarded(bool doRequest);
    void SetConfigurations();

    /// Whether the SDK object reports itself loaded.
    bool IsLoaded(platform::AdHandle ad) const;
    /// Every rewarded ad-unit id failed to fill since the last request and none is asked for
    /// now: nothing will load until someone asks again.
    bool RewardedWaterfallSpent() const { return rewardedSpent_; }
    /// Whether a full-screen ad this adapter showed is still on screen (or, for a rewarded
    /// one, closed but not yet settled).
    bool FullScreenOnScreen() const {
        return shownInterstitial_ != 0 || shownRewarded_ != 0 || _mIsShowingAppOpenAd;
    }
    /// Handles one network report on the frame loop (what the posted step runs).
    void HandleReport(const platform::AdReport& report);

private:
    /// An analytics event's name numbered after the ad unit it is about
    /// ("RequestingBannerFlouringId0").
    static std::string Numbered(const char* name, int index);
    platform::AdNetwork* Network() const;
    const std::vector<std::string>* IdsOf(AdFormat format) const;
    /// The ad-unit id of `format` at `index`; empty when there is none to ask for.
    std::string UnitFor(AdFormat format, int index) const;
    void OnInitialized();
    void OnLoadFailed(AdFormat format);
    void OnPaid(const platform::AdReport& report, const ImpressionData& data);
    void AppOpenResponse(platform::AdHandle ad, const std::string& error);
    void OnAppOpenReport(const platform::AdReport& report);
    void OnInterstitialReport(const platform::AdReport& report);
    void OnRewardedReport(const platform::AdReport& report);
    void SettleLateReward();
    void ForgetShownInterstitial();

    platform::AdHandle appOpenLoading_ = 0;     // the app-open ad being loaded
    platform::AdHandle shownRewarded_ = 0;      // the rewarded ad last put on screen
    platform::AdHandle shownInterstitial_ = 0;  // the interstitial on screen
    double rewardedClosedAt_ = 0;
    bool rewardClosePending_ = false;
    bool rewardedSpent_ = false;
};
