#pragma once

#include <string>
#include <vector>

#include "ads/AdScreenPosition.h"
#include "ads/AdSlot.h"
#include "engine/Component.h"
#include "platform/AdNetwork.h"

class AdPolicyLink;

/// The only component that talks to the ad network's SDK (the world's platform::AdNetwork). It
/// starts the network, loads and shows the five formats, walks each format's list of ad-unit ids
/// as a waterfall when loads fail, hands each paid impression to the revenue event, reports each
/// step to analytics and passes the ads' lifecycle back to the manager. The manager makes it, on
/// a child object named "[AutoInstancing] Admob_Network", hands it its AdPolicyLink and is its
/// only caller; the settings come through that link.
///
/// Each format's state is one AdSlot, found by the format (`slot(AdFormat::Banner).index`); the
/// designer names of that state (`bannerIndex`, `_mrecStatus`, ...) are described fields over
/// the slots. Each action is one operation taking the format (Request, Show, Hide, Destroy,
/// Reposition); the per-format names the manager calls (RequestBanner, ShowMREC, ...) forward to
/// them.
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

    bool _mrecWasActive = false;
    bool _bannerWasActive = false;
    bool isInitialized = false;

    static void Describe(engine::Describer& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Where the adapter tells the manager what happened; none answers every call with nothing.
    void SetPolicyLink(AdPolicyLink* link) { link_ = link; }

    /// The state of a served format; NativeAd has none (std::out_of_range).
    AdSlot& slot(AdFormat format) { return slots_[format]; }
    const AdSlot& slot(AdFormat format) const { return slots_[format]; }

    void Initialize();

    // ---- one operation per action, for any served format ----
    /// Loads one ad of the format from its current waterfall index.
    void Request(AdFormat format);
    /// Shows the format's ad: a view at once or when it loads, a loaded full-screen ad for
    /// `Placement` (interstitial and rewarded only when the ad reports itself loaded), an
    /// app-open ad when one is loaded.
    void Show(AdFormat format, const std::string& Placement = "");
    /// A view: hides it and clears its shown flag.
    void Hide(AdFormat format);
    /// A view or the app-open ad: destroys the ad and forgets it.
    void Destroy(AdFormat format);
    /// A view: moves it to its place in the settings.
    void Reposition(AdFormat format);

    // ---- the names the manager calls ----
    void RequestBanner() { Request(AdFormat::Banner); }
    void RequestMREC() { Request(AdFormat::MREC); }
    void RequestInterstitial() { Request(AdFormat::Interstitial); }
    void RequestRewardedAd() { Request(AdFormat::Rewarded); }
    void RequestAppOpenAd() { Request(AdFormat::AppOpen); }
    void ShowBanner() { Show(AdFormat::Banner); }
    void ShowMREC() { Show(AdFormat::MREC); }
    void ShowInterstitial(const std::string& Placement) { Show(AdFormat::Interstitial, Placement); }
    void ShowRewardedAd(const std::string& Placement) { Show(AdFormat::Rewarded, Placement); }
    void ShowAppOpen() { Show(AdFormat::AppOpen); }
    void HideBanner() { Hide(AdFormat::Banner); }
    void HideMREC() { Hide(AdFormat::MREC); }
    void DestroyBanner() { Destroy(AdFormat::Banner); }
    void DestroyMREC() { Destroy(AdFormat::MREC); }
    void DestroyAppOpen() { Destroy(AdFormat::AppOpen); }
    void ChangeBannerPos() { Reposition(AdFormat::Banner); }
    void ChangeMrecBannerPos() { Reposition(AdFormat::MREC); }

    void LoadNextAppOpen();
    void CheckOnBannerLoadActions();
    bool HasInterstitial(bool doRequest) { return HasLoaded(AdFormat::Interstitial, doRequest); }
    bool HasRewarded(bool doRequest) { return HasLoaded(AdFormat::Rewarded, doRequest); }
    /// False before the network started; true when the format's ad reports itself loaded;
    /// otherwise, when `doRequest` is set, asks for one; false.
    bool HasLoaded(AdFormat format, bool doRequest);
    void SetConfigurations();

    /// Whether the SDK object reports itself loaded.
    bool IsLoaded(platform::AdHandle ad) const;
    /// Every rewarded ad-unit id failed to fill since the last request and none is asked for
    /// now: nothing will load until someone asks again.
    bool RewardedWaterfallSpent() const { return slot(AdFormat::Rewarded).spent; }
    /// Whether a full-screen ad this adapter showed is still on screen (or, for a rewarded
    /// one, closed but not yet settled).
    bool FullScreenOnScreen() const {
        return slot(AdFormat::Interstitial).onScreen != 0 ||
               slot(AdFormat::Rewarded).onScreen != 0 || slot(AdFormat::AppOpen).presenting;
    }
    /// Handles one network report on the frame loop (what the posted step runs).
    void HandleReport(const platform::AdReport& report);

private:
    /// An analytics event's name numbered after the ad unit it is about
    /// ("RequestingBannerFlouringId0").
    static std::string Numbered(const char* name, int index);
    platform::AdNetwork* Network() const;
    AdPolicyLink& Policy() const;
    const std::vector<std::string>* IdsOf(AdFormat format) const;
    /// The ad-unit id of `format` at `index`; empty when there is none to ask for.
    std::string UnitFor(AdFormat format, int index) const;
    /// Where and how large a view of the format is made; full-screen ads take neither.
    platform::AdAnchor AnchorOf(AdFormat format) const;
    platform::AdSize SizeOf(AdFormat format) const;
    void ShowView(AdFormat format);
    void ShowFullScreen(AdFormat format, const std::string& Placement);
    void ShowLoadedAppOpen();
    void OnInitialized();
    void OnLoadFailed(AdFormat format);
    void OnPaid(const platform::AdReport& report, const ImpressionData& data);
    void AppOpenResponse(platform::AdHandle ad, const std::string& error);
    void OnAppOpenReport(const platform::AdReport& report);
    void OnInterstitialReport(const platform::AdReport& report);
    void OnRewardedReport(const platform::AdReport& report);
    void SettleLateReward();
    void ForgetShownInterstitial();

    AdSlots slots_;
    AdPolicyLink* link_ = nullptr;
    double rewardedClosedAt_ = 0;
    bool rewardClosePending_ = false;
};
