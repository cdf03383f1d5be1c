/*
 * Runs the app-open ad from load to closing. A load in flight is kept in `loadingHandle`, and
 * AppOpenResponse moves it to `handle` once it has loaded, so a non-zero `handle` means an ad
 * ready to show. Failures to load or to present go through LoadNextAppOpen, which walks the list
 * of ad units; a closing starts the list over and loads the next ad.
 */
#include <string>

#include "ads/AdFormatEvents.h"
#include "ads/AdPolicyLink.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_Log.h"
#include "engine/World.h"

namespace {

using platform::GAAdAction;
using platform::GAAdType;

}  // namespace

void TQ_ADmob::ShowLoadedAppOpen() {
    AdSlot& s = slot(AdFormat::AppOpen);
    TQ_Log::DebugLog("Admob: Show App open Called");
    // `presenting` is set by the Opened report and not by this method, and Destroy clears it.
    if (!isInitialized || s.presenting) {
        TQ_Log::DebugLog("Admob: Either Not Initialized or Already Showing App open");
        return;
    }
    if (s.handle) {
        TQ_Log::DebugLog("Admob: Showing App open");
        AdPolicyLink& manager = Policy();
        // Banners are taken down before the ad goes up.
        manager.HideAllBanners();
        Network()->Show(s.handle);
        TQ_EventHandler::Event(Numbered(EventsOf(AdFormat::AppOpen).shown, s.index));
        TQ_EventHandler::GAAdEvent(GAAdAction::Show, GAAdType::AppOpen);
        manager.AppOpenShowing();
    } else if (!s.loading) {
        TQ_Log::DebugLog("Admob: App open was null");
        // Nothing is ready and nothing is loading, so this call merely starts a load and shows no
        // ad itself.
        Request(AdFormat::AppOpen);
    }
}

void TQ_ADmob::LoadNextAppOpen() {
    AdSlot& s = slot(AdFormat::AppOpen);
    s.index += 1;
    TQ_Log::DebugLog("Loading Next App open : Index: " + std::to_string(s.index));
    Destroy(AdFormat::AppOpen);
    const std::vector<std::string>* ids = IdsOf(AdFormat::AppOpen);
    // With three ad units, a failure at index 1 gives 2 and a new request. A failure at index 2
    // gives 3, which is past the end: the index returns to 0 and nothing is requested, which keeps
    // a failing list from looping.
    if (ids && s.index < static_cast<int>(ids->size())) {
        Request(AdFormat::AppOpen);
    } else {
        s.index = 0;
    }
    TQ_EventHandler::Event(Numbered("LoadingNextAppOpenFlouringId", s.index));
}

void TQ_ADmob::AppOpenResponse(platform::AdHandle ad, const std::string& error) {
    AdSlot& s = slot(AdFormat::AppOpen);
    // Cleared before LoadNextAppOpen, whose Request sets both again for the new load; clearing
    // them later would wipe out that load.
    s.loading = false;
    s.loadingHandle = 0;
    if (!error.empty() || ad == 0) {
        TQ_Log::DebugLog("Admob: App open Not Loaded");
        if (!error.empty()) {
            TQ_Log::DebugLog("App open error is " + error);
        }
        if (ad != 0) {
            // The response details must be read before the ad is destroyed.
            TQ_Log::DebugLog("App open responseInfo is " + Network()->ResponseInfo(ad));
            Network()->Destroy(ad);
        }
        LoadNextAppOpen();
        return;
    }
    TQ_Log::DebugLog("Admob: App open Loaded");
    s.handle = ad;
    TQ_EventHandler::Event(Numbered("AppOpen_loading_ReponseFlouringId", s.index));
    // Called once the handle is stored, so the manager can already show the ad from inside this
    // call.
    Policy().CheckFirstTimeAppOpen();
}

void TQ_ADmob::OnAppOpenReport(const platform::AdReport& report) {
    using K = platform::AdReport::Kind;
    AdPolicyLink& manager = Policy();
    AdSlot& s = slot(AdFormat::AppOpen);
    if (report.ad == s.loadingHandle) {
        if (report.kind == K::Loaded) {
            AppOpenResponse(report.ad, "");
        } else if (report.kind == K::FailedToLoad) {
            // Destroyed here and passed on as 0, so AppOpenResponse does not destroy it again and
            // still treats the result as a failure, even with an empty error text.
            Network()->Destroy(report.ad);
            AppOpenResponse(0, report.error);
        }
        return;
    }
    switch (report.kind) {
        case K::Opened:
            s.presenting = true;
            TQ_EventHandler::GAAdEvent(GAAdAction::Loaded, GAAdType::AppOpen);
            break;
        case K::FailedToPresent:
            // Also drops the ad that could not be presented and clears `presenting`, through
            // Destroy.
            LoadNextAppOpen();
            TQ_EventHandler::GAAdEvent(GAAdAction::FailedShow, GAAdType::AppOpen);
            manager.AppOpenPresentFailed();
            break;
        case K::Closed:
            // Destroy leaves the app-open index alone, so it is reset here for Request to begin at
            // the first ad unit.
            s.index = 0;
            Destroy(AdFormat::AppOpen);
            Request(AdFormat::AppOpen);
            manager.AppOpenDismissed();
            break;
        case K::Paid:
            OnPaid(report, s.imp);
            break;
        default:
            break;
    }
}
