/*
 * Ties the ad adapter to the network's report stream and the frame loop. Awake installs a handler
 * that posts reports to the main thread, where HandleReport sorts them: network-wide ones go
 * straight to start-up or the manager, ad reports to their format's handler. Those handlers change
 * the AdSlot of the format and call Request to refill it. A rewarded ad takes one step more: its
 * closing is noted with a time, and Update settles it once the wait for a late reward is over. The
 * handlers rely on a slot's `handle` (the ad to use next) and `onScreen` (the ad being shown)
 * being separate, because a new ad can load while the old one is still up.
 */
#include "ads/TQ_ADmob.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdPolicyLink.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_Log.h"
#include "engine/Describer.h"
#include "engine/World.h"

namespace {

// A designer name of one format's state, read and written in the format's slot.
template <class T>
void SlotField(engine::Describer& d, std::string name, AdFormat format, T AdSlot::*member) {
    d.Accessor<T>(
        std::move(name),
        [format, member](const engine::Component& c) {
            // The unchecked cast relies on SlotField being called from TQ_ADmob::Describe alone,
            // so the component behind the accessor is a TQ_ADmob.
            return static_cast<const TQ_ADmob&>(c).slot(format).*member;
        },
        [format, member](engine::Component& c, T value) {
            static_cast<TQ_ADmob&>(c).slot(format).*member = value;
        });
}

// Answers when no manager handed the adapter its link.
class NoPolicy final : public AdPolicyLink {
public:
    bool AdsRemoved() const override { return false; }
    void NetworkInitialized() override {}
    void OnAppStateChanged(AppForegroundState) override {}
    void InterstitialDismissed() override {}
    void OnRewardedAdDismissed(bool) override {}
    void OnRewardedAdDismissed(bool, double) override {}
    void HideAllBanners() override {}
    void AppOpenShowing() override {}
    void CheckFirstTimeAppOpen() override {}
    void AppOpenPresentFailed() override {}
    void AppOpenDismissed() override {}
    // With no settings IdsOf gives null and UnitFor an empty id, so Request stops before it
    // touches the network.
    TQ_AdsSetting* Setting() const override { return nullptr; }
    void DestroyMREC() override {}
    void ShowBanner() override {}
};

}  // namespace

void TQ_ADmob::Describe(engine::Describer& d) {
    Component::Describe(d);
    SlotField(d, "bannerIndex", AdFormat::Banner, &AdSlot::index);
    SlotField(d, "mrecIndex", AdFormat::MREC, &AdSlot::index);
    SlotField(d, "interIndex", AdFormat::Interstitial, &AdSlot::index);
    SlotField(d, "rewardIndex", AdFormat::Rewarded, &AdSlot::index);
    SlotField(d, "appOpenIndex", AdFormat::AppOpen, &AdSlot::index);
    SlotField(d, "_mIsShowingAppOpenAd", AdFormat::AppOpen, &AdSlot::presenting);
    SlotField(d, "_mrecStatus", AdFormat::MREC, &AdSlot::shown);
    SlotField(d, "bannerStatus", AdFormat::Banner, &AdSlot::shown);
    SlotField(d, "_loadingAppOpen", AdFormat::AppOpen, &AdSlot::loading);
    d.Field("isInitialized", &TQ_ADmob::isInitialized);
    // Request schedules this method through Invoke with the same string, so the two spellings must
    // stay equal.
    d.Method("CheckOnBannerLoadActions", &TQ_ADmob::CheckOnBannerLoadActions);
}

std::string TQ_ADmob::Numbered(const char* name, int index) {
    return name + std::to_string(index);
}

platform::AdNetwork* TQ_ADmob::Network() const {
    return world().Service<platform::AdNetwork>();
}

AdPolicyLink& TQ_ADmob::Policy() const {
    // One stateless instance serves every adapter without a link, which lets callers use the
    // returned reference without a null check.
    static NoPolicy none;
    return link_ ? *link_ : none;
}

void TQ_ADmob::Awake() {
    platform::AdNetwork* network = Network();
    if (!network) {
        return;
    }
    // Runs on the network's thread: it only posts the report, with a handle that reads empty
    // once this adapter is gone.
    std::weak_ptr<engine::Component> self = SharedFromThis();
    // Fetched here, on the frame loop, so that the handler needs neither the adapter nor its world
    // on the network's thread.
    engine::MainThreadQueue* frameLoop = &world().mainThread();
    network->SetReportHandler([self, frameLoop](const platform::AdReport& report) {
        // The report is captured by value, because the reference the handler got need not outlive
        // the call.
        frameLoop->Post([self, report] {
            // The locked pointer keeps the component alive until HandleReport returns. A component
            // can be marked destroyed while something still holds it, hence the second test.
            std::shared_ptr<engine::Component> alive = self.lock();
            if (alive && !alive->IsDestroyed()) {
                static_cast<TQ_ADmob&>(*alive).HandleReport(report);
            }
        });
    });
}

void TQ_ADmob::OnDestroy() {
    if (platform::AdNetwork* network = Network()) {
        // Stops new reports. Steps already posted to the frame loop are caught by the weak handle
        // they carry.
        network->SetReportHandler(nullptr);
    }
}

void TQ_ADmob::OnApplicationPause(bool paused) {
    // On a phone the SDK watches the app's lifecycle itself; here the engine's pause is that
    // lifecycle, handed to the network's app-state notifier.
    if (platform::AdNetwork* network = Network()) {
        network->NotifyAppState(paused ? platform::AppState::Background
                                       : platform::AppState::Foreground);
    }
}

void TQ_ADmob::SetConfigurations() {
    if (platform::AdNetwork* network = Network()) {
        network->SetRequestConfiguration();
    }
}

void TQ_ADmob::Initialize() {
    TQ_Log::DebugLog("Admob: Initializing");
    // The request configuration goes in before the network starts, and so before the first ad
    // request, which waits for OnInitialized.
    SetConfigurations();
    if (platform::AdNetwork* network = Network()) {
        // Only starts the network: isInitialized stays false until the Initialized report comes
        // back through HandleReport.
        network->Initialize();
    }
}

void TQ_ADmob::OnInitialized() {
    // A repeated Initialized report must not request the ads or subscribe to the app state a
    // second time.
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    TQ_Log::DebugLog("Admob: Initialized");
    // Rewarded ads are requested even when the player has ads removed; the other start-up formats
    // depend on that setting. A medium rectangle is not loaded here but when it is first asked
    // for.
    Request(AdFormat::Rewarded);
    if (!Policy().AdsRemoved()) {
        Request(AdFormat::Banner);
        Request(AdFormat::Interstitial);
        Request(AdFormat::AppOpen);
    }
    if (platform::AdNetwork* network = Network()) {
        network->SubscribeAppState();
    }
    // Told last, when the first requests are out and the app-state subscription is in place.
    Policy().NetworkInitialized();
}

bool TQ_ADmob::IsLoaded(platform::AdHandle ad) const {
    const platform::AdNetwork* network = Network();
    // Handle 0 stands for no ad and is answered without asking the network.
    return ad != 0 && network && network->IsLoaded(ad);
}

bool TQ_ADmob::HasLoaded(AdFormat format, bool doRequest) {
    if (!isInitialized) {
        return false;
    }
    if (IsLoaded(slot(format).handle)) {
        return true;
    }
    if (doRequest) {
        // The answer stays false after this request, since the load finishes in a later report.
        Request(format);
    }
    return false;
}

void TQ_ADmob::OnPaid(const platform::AdReport& report, const ImpressionData& data) {
    // The value is passed on in micros as reported. The ad unit comes from the slot's `imp`, which
    // Request rewrites for each new load.
    TQ_EventHandler::ReportRevenue_Admob({report.valueMicros, report.currency}, data);
}

void TQ_ADmob::HandleReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    switch (report.kind) {
        // These two kinds concern the network and not an ad, so they are handled before the slot
        // lookup, which would find no format for them.
        case K::Initialized:
            OnInitialized();
            return;
        case K::AppStateChanged:
            Policy().OnAppStateChanged(report.state == platform::AppState::Background
                                           ? AppForegroundState::Background
                                           : AppForegroundState::Foreground);
            return;
        default:
            break;
    }
    const std::optional<AdFormat> format = slots_.FormatOf(report.ad);
    if (!format) {
        return;
    }
    switch (*format) {
        case AdFormat::Banner:
        case AdFormat::MREC:
            // No handle check is needed here: a view's slot holds one ad at a time, as `onScreen`
            // is set for full-screen ads alone.
            if (report.kind == K::FailedToLoad) {
                OnLoadFailed(*format);
            } else if (report.kind == K::Paid) {
                OnPaid(report, slot(*format).imp);
            }
            return;
        case AdFormat::Interstitial:
            OnInterstitialReport(report);
            return;
        case AdFormat::Rewarded:
            OnRewardedReport(report);
            return;
        case AdFormat::AppOpen:
            OnAppOpenReport(report);
            return;
        case AdFormat::NativeAd:
            return;
    }
}

void TQ_ADmob::OnInterstitialReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    AdSlot& inter = slot(AdFormat::Interstitial);
    switch (report.kind) {
        case K::FailedToLoad:
            // The slot may also hold an ad on screen. Only a failure of the current load may move
            // the waterfall on.
            if (report.ad == inter.handle) {
                OnLoadFailed(AdFormat::Interstitial);
            }
            break;
        case K::Paid:
            OnPaid(report, inter.imp);
            break;
        case K::Closed:
            // The manager hears of the closing while `onScreen` is still set, so
            // FullScreenOnScreen still answers true during this call.
            Policy().InterstitialDismissed();
            ForgetShownInterstitial();
            // The order matters: with `onScreen` cleared, Request is free to destroy the closed ad
            // if it still is the slot's handle, and with the index at 0 it starts again from the
            // first ad unit.
            inter.index = 0;
            Request(AdFormat::Interstitial);
            break;
        case K::FailedToPresent:
            ForgetShownInterstitial();
            break;
        default:
            break;
    }
}

void TQ_ADmob::ForgetShownInterstitial() {
    // One asked for while it was on screen has taken its place: the closed one goes.
    AdSlot& inter = slot(AdFormat::Interstitial);
    // If no newer ad was requested, both handles name the same ad. It is then left in the slot,
    // and the next Request that has an ad unit destroys it.
    if (inter.onScreen && inter.onScreen != inter.handle) {
        Network()->Destroy(inter.onScreen);
    }
    inter.onScreen = 0;
}

void TQ_ADmob::OnRewardedReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    AdPolicyLink& manager = Policy();
    AdSlot& rewarded = slot(AdFormat::Rewarded);
    // Taken once, before any branch changes the slot, so the manager call and the analytics event
    // below judge the same ad.
    const bool shown = report.ad == rewarded.onScreen;
    switch (report.kind) {
        case K::FailedToLoad:
            if (report.ad == rewarded.handle) {
                OnLoadFailed(AdFormat::Rewarded);
            }
            break;
        case K::Paid:
            OnPaid(report, rewarded.imp);
            break;
        case K::RewardEarned:
            if (shown) {
                manager.OnRewardedAdDismissed(true);
            }
            if (shown) {
                TQ_EventHandler::GAAdEvent(platform::GAAdAction::RewardReceived,
                                           platform::GAAdType::RewardedVideo);
            }
            break;
        case K::Closed:
            if (!shown) {
                break;
            }
            rewarded.index = 0;
            // `onScreen` is deliberately still set: Request then spares the closed ad, and a late
            // RewardEarned report still matches it. SettleLateReward destroys it afterwards.
            Request(AdFormat::Rewarded);
            // Settled a moment later, so that a reward report the network sends after the
            // closing still counts.
            if (!rewardClosePending_) {
                // A second Closed report in the waiting time does not move the recorded time, so
                // the wait is not prolonged.
                rewardClosePending_ = true;
                rewardedClosedAt_ = Time().realtimeSinceStartup();
            }
            break;
        case K::FailedToPresent:
            // No ad was seen: nothing is owed, and a fresh ad is asked for.
            if (shown) {
                // Cleared before Request, which would otherwise take the failed ad for one still
                // on screen and not destroy it.
                rewarded.onScreen = 0;
                rewarded.index = 0;
                Request(AdFormat::Rewarded);
            }
            break;
        default:
            break;
    }
}

void TQ_ADmob::Update() {
    if (!rewardClosePending_) {
        return;
    }
    // With a closing at 12.0 s and a wait of 0.5 s, the first frame at about 12.5 s settles it.
    // The epsilon keeps rounding from costing one more frame. Real time is used, so the wait does
    // not depend on the game's time scale.
    if (Time().realtimeSinceStartup() + engine::Clock::kTimeEpsilon >=
        rewardedClosedAt_ + kLateRewardSeconds) {
        SettleLateReward();
    }
}

void TQ_ADmob::SettleLateReward() {
    // Cleared first, so a call back into the adapter from the manager cannot settle the same
    // closing twice.
    rewardClosePending_ = false;
    // Sent whether or not a reward was reported meanwhile, with the time of the closing rather
    // than of this call.
    Policy().OnRewardedAdDismissed(false, rewardedClosedAt_);
    // Settled: nothing it may still report can change anything.
    AdSlot& rewarded = slot(AdFormat::Rewarded);
    // Equal handles mean that Request loaded nothing new after the closing; the ad then stays in
    // the slot as its current handle.
    if (rewarded.onScreen && rewarded.onScreen != rewarded.handle) {
        if (platform::AdNetwork* network = Network()) {
            network->Destroy(rewarded.onScreen);
        }
    }
    rewarded.onScreen = 0;
}
