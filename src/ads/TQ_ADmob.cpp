#include "ads/TQ_ADmob.h"

#include <memory>

#include "ads/AdPolicyLink.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_Log.h"
#include "engine/Describer.h"
#include "engine/World.h"

void TQ_ADmob::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("bannerIndex", &TQ_ADmob::bannerIndex);
    d.Field("mrecIndex", &TQ_ADmob::mrecIndex);
    d.Field("interIndex", &TQ_ADmob::interIndex);
    d.Field("rewardIndex", &TQ_ADmob::rewardIndex);
    d.Field("appOpenIndex", &TQ_ADmob::appOpenIndex);
    d.Field("_mIsShowingAppOpenAd", &TQ_ADmob::_mIsShowingAppOpenAd);
    d.Field("_mrecStatus", &TQ_ADmob::_mrecStatus);
    d.Field("bannerStatus", &TQ_ADmob::bannerStatus);
    d.Field("_loadingAppOpen", &TQ_ADmob::_loadingAppOpen);
    d.Field("isInitialized", &TQ_ADmob::isInitialized);
    d.Method("CheckOnBannerLoadActions", &TQ_ADmob::CheckOnBannerLoadActions);
}

std::string TQ_ADmob::Numbered(const char* name, int index) {
    return name + std::to_string(index);
}

platform::AdNetwork* TQ_ADmob::Network() const {
    return world().Service<platform::AdNetwork>();
}

void TQ_ADmob::Awake() {
    platform::AdNetwork* network = Network();
    if (!network) {
        return;
    }
    // Runs on the network's thread: it only posts the report, with a handle that reads empty
    // once this adapter is gone.
    std::weak_ptr<engine::Component> self = SharedFromThis();
    engine::MainThreadQueue* frameLoop = &world().mainThread();
    network->SetReportHandler([self, frameLoop](const platform::AdReport& report) {
        frameLoop->Post([self, report] {
            std::shared_ptr<engine::Component> alive = self.lock();
            if (alive && !alive->IsDestroyed()) {
                static_cast<TQ_ADmob&>(*alive).HandleReport(report);
            }
        });
    });
}

void TQ_ADmob::OnDestroy() {
    if (platform::AdNetwork* network = Network()) {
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
    SetConfigurations();
    if (platform::AdNetwork* network = Network()) {
        network->Initialize();
    }
}

void TQ_ADmob::OnInitialized() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    TQ_Log::DebugLog("Admob: Initialized");
    RequestRewardedAd();
    if (!AdPolicyLink::Get().AdsRemoved()) {
        RequestBanner();
        RequestInterstitial();
        RequestAppOpenAd();
    }
    if (platform::AdNetwork* network = Network()) {
        network->SubscribeAppState();
    }
    AdPolicyLink::Get().NetworkInitialized();
}

bool TQ_ADmob::IsLoaded(platform::AdHandle ad) const {
    const platform::AdNetwork* network = Network();
    return ad != 0 && network && network->IsLoaded(ad);
}

bool TQ_ADmob::HasInterstitial(bool doRequest) {
    if (!isInitialized) {
        return false;
    }
    if (IsLoaded(interstitialAd)) {
        return true;
    }
    if (doRequest) {
        RequestInterstitial();
    }
    return false;
}

bool TQ_ADmob::HasRewarded(bool doRequest) {
    if (!isInitialized) {
        return false;
    }
    if (IsLoaded(rewardedAd)) {
        return true;
    }
    if (doRequest) {
        RequestRewardedAd();
    }
    return false;
}

void TQ_ADmob::OnPaid(const platform::AdReport& report, const ImpressionData& data) {
    TQ_EventHandler::ReportRevenue_Admob({report.valueMicros, report.currency}, data);
}

void TQ_ADmob::HandleReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    switch (report.kind) {
        case K::Initialized:
            OnInitialized();
            return;
        case K::AppStateChanged:
            AdPolicyLink::Get().OnAppStateChanged(report.state == platform::AppState::Background
                                                      ? AppForegroundState::Background
                                                      : AppForegroundState::Foreground);
            return;
        default:
            break;
    }
    if (report.ad == 0) {
        return;
    }
    if (report.ad == bannerView) {
        if (report.kind == K::FailedToLoad) {
            OnLoadFailed(AdFormat::Banner);
        } else if (report.kind == K::Paid) {
            OnPaid(report, bannerImp);
        }
    } else if (report.ad == mrecView) {
        if (report.kind == K::FailedToLoad) {
            OnLoadFailed(AdFormat::MREC);
        } else if (report.kind == K::Paid) {
            OnPaid(report, mrecImp);
        }
    } else if (report.ad == interstitialAd || report.ad == shownInterstitial_) {
        OnInterstitialReport(report);
    } else if (report.ad == rewardedAd || report.ad == shownRewarded_) {
        OnRewardedReport(report);
    } else if (report.ad == appOpenLoading_ || report.ad == appOpenAd) {
        OnAppOpenReport(report);
    }
}

void TQ_ADmob::OnInterstitialReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    switch (report.kind) {
        case K::FailedToLoad:
            if (report.ad == interstitialAd) {
                OnLoadFailed(AdFormat::Interstitial);
            }
            break;
        case K::Paid:
            OnPaid(report, interImp);
            break;
        case K::Closed:
            AdPolicyLink::Get().InterstitialDismissed();
            ForgetShownInterstitial();
            interIndex = 0;
            RequestInterstitial();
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
    if (shownInterstitial_ && shownInterstitial_ != interstitialAd) {
        Network()->Destroy(shownInterstitial_);
    }
    shownInterstitial_ = 0;
}

void TQ_ADmob::OnRewardedReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    AdPolicyLink& manager = AdPolicyLink::Get();
    const bool shown = report.ad == shownRewarded_;
    switch (report.kind) {
        case K::FailedToLoad:
            if (report.ad == rewardedAd) {
                OnLoadFailed(AdFormat::Rewarded);
            }
            break;
        case K::Paid:
            OnPaid(report, rewardedImp);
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
            rewardIndex = 0;
            RequestRewardedAd();
            // Settled a moment later, so that a reward report the network sends after the
            // closing still counts.
            if (!rewardClosePending_) {
                rewardClosePending_ = true;
                rewardedClosedAt_ = Time().realtimeSinceStartup();
            }
            break;
        case K::FailedToPresent:
            // No ad was seen: nothing is owed, and a fresh ad is asked for.
            if (shown) {
                shownRewarded_ = 0;
                rewardIndex = 0;
                RequestRewardedAd();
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
    if (Time().realtimeSinceStartup() + engine::Clock::kTimeEpsilon >=
        rewardedClosedAt_ + kLateRewardSeconds) {
        SettleLateReward();
    }
}

void TQ_ADmob::SettleLateReward() {
    rewardClosePending_ = false;
    AdPolicyLink::Get().OnRewardedAdDismissed(false, rewardedClosedAt_);
    // Settled: nothing it may still report can change anything.
    if (shownRewarded_ && shownRewarded_ != rewardedAd) {
        if (platform::AdNetwork* network = Network()) {
            network->Destroy(shownRewarded_);
        }
    }
    shownRewarded_ = 0;
}
