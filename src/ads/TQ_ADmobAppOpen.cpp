#include <string>

#include "ads/AdPolicyLink.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_Log.h"
#include "engine/World.h"

namespace {

using platform::GAAdAction;
using platform::GAAdType;

}  // namespace

void TQ_ADmob::ShowAppOpen() {
    TQ_Log::DebugLog("Admob: Show App open Called");
    if (!isInitialized || _mIsShowingAppOpenAd) {
        TQ_Log::DebugLog("Admob: Either Not Initialized or Already Showing App open");
        return;
    }
    if (appOpenAd) {
        TQ_Log::DebugLog("Admob: Showing App open");
        AdPolicyLink& manager = AdPolicyLink::Get();
        manager.HideAllBanners();
        Network()->Show(appOpenAd);
        TQ_EventHandler::Event(Numbered("AppOpenShownFlouringId", appOpenIndex));
        TQ_EventHandler::GAAdEvent(GAAdAction::Show, GAAdType::AppOpen);
        manager.AppOpenShowing();
    } else if (!_loadingAppOpen) {
        TQ_Log::DebugLog("Admob: App open was null");
        RequestAppOpenAd();
    }
}

void TQ_ADmob::DestroyAppOpen() {
    TQ_Log::DebugLog("Admob: Destroying App open");
    _mIsShowingAppOpenAd = false;
    if (appOpenAd) {
        Network()->Destroy(appOpenAd);
    }
    appOpenAd = 0;
    TQ_EventHandler::Event(Numbered("DestroyAppopenFlouringId", appOpenIndex));
}

void TQ_ADmob::LoadNextAppOpen() {
    appOpenIndex += 1;
    TQ_Log::DebugLog("Loading Next App open : Index: " + std::to_string(appOpenIndex));
    DestroyAppOpen();
    const std::vector<std::string>* ids = IdsOf(AdFormat::AppOpen);
    if (ids && appOpenIndex < static_cast<int>(ids->size())) {
        RequestAppOpenAd();
    } else {
        appOpenIndex = 0;
    }
    TQ_EventHandler::Event(Numbered("LoadingNextAppOpenFlouringId", appOpenIndex));
}

void TQ_ADmob::AppOpenResponse(platform::AdHandle ad, const std::string& error) {
    _loadingAppOpen = false;
    appOpenLoading_ = 0;
    if (!error.empty() || ad == 0) {
        TQ_Log::DebugLog("Admob: App open Not Loaded");
        if (!error.empty()) {
            TQ_Log::DebugLog("App open error is " + error);
        }
        if (ad != 0) {
            TQ_Log::DebugLog("App open responseInfo is " + Network()->ResponseInfo(ad));
            Network()->Destroy(ad);
        }
        LoadNextAppOpen();
        return;
    }
    TQ_Log::DebugLog("Admob: App open Loaded");
    appOpenAd = ad;
    TQ_EventHandler::Event(Numbered("AppOpen_loading_ReponseFlouringId", appOpenIndex));
    AdPolicyLink::Get().CheckFirstTimeAppOpen();
}

void TQ_ADmob::OnAppOpenReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    AdPolicyLink& manager = AdPolicyLink::Get();
    if (report.ad == appOpenLoading_) {
        if (report.kind == K::Loaded) {
            AppOpenResponse(report.ad, "");
        } else if (report.kind == K::FailedToLoad) {
            Network()->Destroy(report.ad);
            AppOpenResponse(0, report.error);
        }
        return;
    }
    switch (report.kind) {
        case K::Opened:
            _mIsShowingAppOpenAd = true;
            TQ_EventHandler::GAAdEvent(GAAdAction::Loaded, GAAdType::AppOpen);
            break;
        case K::FailedToPresent:
            LoadNextAppOpen();
            TQ_EventHandler::GAAdEvent(GAAdAction::FailedShow, GAAdType::AppOpen);
            manager.AppOpenPresentFailed();
            break;
        case K::Closed:
            appOpenIndex = 0;
            DestroyAppOpen();
            RequestAppOpenAd();
            manager.AppOpenDismissed();
            break;
        case K::Paid:
            OnPaid(report, appOpenImp);
            break;
        default:
            break;
    }
}
