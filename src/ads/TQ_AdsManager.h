#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/AdScreenPosition.h"
#include "ads/TQ_AdsManagerLink.h"
#include "engine/Component.h"
#include "engine/Routine.h"

struct TQ_AdsSetting;
class TQ_ADmob;

/// Callbacks any code may add to; run when an ad network has started.
using OnAdnetworkInit = std::vector<std::function<void()>>;

/// The one entry point through which every screen asks for advertisements. It decides whether
/// an ad may show now (ads removed, the gap after the last full-screen ad, internet), hands the
/// request to the ad adapter `TQ_ADmob`, runs the auto-play and idle interstitials, the rewarded
/// flow and the app-open rules, and starts the analytics services and the ad network once the
/// device is online. Every call returns at once; ads never block play.
///
/// Each static call first says what was asked for on the trace: "ads.banner.show",
/// "ads.banner.hide", "ads.banner.destroy", "ads.banner.position" {"position"}, the same four as
/// "ads.mrec.*", "ads.interstitial" {"placement"} and "ads.rewarded" {"placement"}. Without a
/// live manager nothing happens at all.
///
/// Its definitions are split by subsystem: creation, the static calls and the start-up routine
/// here; the timers and interstitials in TQ_AdsManagerTimers.cpp; the rewarded flow in
/// TQ_AdsManagerRewarded.cpp; app-open ads in TQ_AdsManagerAppOpen.cpp.
class TQ_AdsManager : public engine::Component {
    ENGINE_COMPONENT(TQ_AdsManager)
public:
    /// A rewarded ad kept open longer than this counts as watched, reward report or not.
    static constexpr double kWatchedAfterSeconds = 25.0;
    /// Rewarded-ad buttons keep their look this long after a rewarded request.
    static constexpr float kAdButtonPauseSeconds = 3.0f;

    static engine::Ref<TQ_AdsManager> Instance;
    std::shared_ptr<TQ_AdsSetting> Setting;
    engine::Ref<TQ_ADmob> admob;
    float adGapTimer = 0;
    bool adsGapOver = false;
    bool idleAdTimerStatus = false;
    float IdleAdTimer = 0;
    float AutoAdtimer = 0;
    bool AutoAdStatus = false;
    static bool CanCheckAdButtonAdAvailability;
    static bool AdsRemoved;
    static OnAdnetworkInit OnAdmobInitSuccess;
    static OnAdnetworkInit OnApplovinInitSuccess;

    static void Describe(engine::Describer& d);
    /// Registers the statics above for the runner's print and set.
    static void RegisterStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- what every screen calls ----
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void RepositionBanner(AdScreenPosition bannerPosition);
    static void ShowMREC();
    static void HideMREC();
    static void DestroyMREC();
    static void RepositionMrecBanner(AdScreenPosition position);
    static void PlayInterstitialAd(const std::string& Placement);
    /// Shows a rewarded ad; `userReward` is called later, at most once, on the frame loop: true
    /// when the player earned the reward (or kept the ad open over 25 s), false when the ad was
    /// closed earlier. Never when no ad could be shown.
    static void ShowRewardedAd(std::function<void(bool)> userReward, const std::string& Placement);
    static bool RewardedAdAvailable();

    // ---- what the adapter, delayed calls and designer bindings call ----
    void ShowRewarded(std::function<void(bool)> userReward, const std::string& Placement);
    void OnRewardedAdDismissed(bool isCompleted);
    /// Settles the rewarded ad as of `reportTime` (real time): the 25 s rule counts up to when
    /// the ad closed, not up to when the settlement runs.
    void OnRewardedAdDismissed(bool isCompleted, double reportTime);
    void InterstitialDismissed();
    void PauseAdButtonCheck(float pauseTime);
    void EnableAdButtonAdAvailabilityCheck();
    void ResetAdTimer();
    void AutoplayInterstitial();
    void ShowIdelAd();
    void HideAllBanners();
    void OnAppStateChanged(AppForegroundState state);
    void BlockNextAppOpen();
    void ShowAppOpen();
    void CheckFirstTimeAppOpen();
    void AppOpenDismissed();
    /// The app-open ad on screen could not be shown after all: the same as its dismissal, so
    /// the banner comes back and later app-open ads can show.
    void AppOpenPresentFailed();
    void CheckShowBannerOnLoad();
    void Initialize_AdNetworks();

    const std::function<void(bool)>& RewardCompleted() const { return rewardCompleted_; }
    bool canShowNextAppOpen() const { return _canShowNextAppOpen; }
    bool showingAppOpen = false;
    bool showAppOpenOnLoad = false;

private:
    static void Record(const char* event);  // with no data
    static void Record(const char* event, nlohmann::json data);
    static TQ_ADmob* Adapter();
    void TimerReset();
    void StepTimers(float dt);
    engine::Routine Initialization();

    double _rewardedAdStartTime = 0;
    bool _mostFrequentRewardWatched = false;
    bool _canShowNextAppOpen = false;
    std::function<void(bool)> rewardCompleted_;
    // What the adapter tells this manager; handed to the adapter as it is made.
    TQ_AdsManagerLink link_{*this};
};
