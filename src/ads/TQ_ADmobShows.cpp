/*
 * Puts ads on screen and takes them off. Show sends views to ShowView, interstitial and rewarded
 * ads to ShowFullScreen and app-open ads to ShowLoadedAppOpen. For views the slot's `shown` flag
 * guards against a second show, and Hide and Destroy clear it. Full-screen ads are tracked by
 * `onScreen` instead, which the report handlers clear when the ad is done.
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

void TQ_ADmob::Show(AdFormat format, const std::string& Placement) {
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::MREC:
            ShowView(format);
            return;
        case AdFormat::Interstitial:
        case AdFormat::Rewarded:
            ShowFullScreen(format, Placement);
            return;
        case AdFormat::AppOpen:
            ShowLoadedAppOpen();
            return;
        case AdFormat::NativeAd:
            return;
    }
}

void TQ_ADmob::ShowView(AdFormat format) {
    const bool banner = format == AdFormat::Banner;
    AdSlot& s = slot(format);
    if (banner) {
        TQ_Log::DebugLog("Admob: Show Banner Called");
        if (!isInitialized) {
            TQ_Log::DebugLog("Admob: Not Initialized");
        }
    }
    // A view already marked as shown is left alone, so repeated calls send no second analytics
    // event.
    if (!isInitialized || s.shown) {
        return;
    }
    // A medium rectangle asked for is wanted on screen from now on: it shows itself when it
    // loads. A banner asked for is shown by the follow-up of its request.
    if (!banner) {
        // Set before the handle is checked, so the wish to show survives the wait for the load,
        // and further calls in that time do not request again.
        s.shown = true;
    }
    if (!s.handle) {
        // Request hides a new banner but not a medium rectangle, which is why the latter needs no
        // second show call.
        Request(format);
        return;
    }
    if (banner) {
        TQ_Log::DebugLog("Admob: Showing Banner");
        s.shown = true;
    }
    Network()->Show(s.handle);
    const std::string shown = Numbered(EventsOf(format).shown, s.index);
    if (banner) {
        TQ_EventHandler::GAAdEvent(GAAdAction::Show, GAAdType::Banner);
        TQ_EventHandler::Event(shown);
    } else {
        TQ_EventHandler::Event(shown);
        TQ_EventHandler::GAAdEvent(GAAdAction::Show, TQ_EventHandler::GaAdType(format));
    }
}

void TQ_ADmob::ShowFullScreen(AdFormat format, const std::string& Placement) {
    AdSlot& s = slot(format);
    if (format == AdFormat::Interstitial) {
        TQ_Log::DebugLog("Call Interstitial General Event Here");
    } else if (rewardClosePending_) {
        // A reward still waiting for a late report is settled before another ad takes its
        // place.
        SettleLateReward();
    }
    // Recorded before the show, so that the reports that follow find their ad, and so that a
    // Request made meanwhile does not destroy it.
    s.onScreen = s.handle;
    Network()->Show(s.handle);
    const AdFormatEvents& events = EventsOf(format);
    TQ_EventHandler::Event(Numbered(events.shown, s.index));
    // The placement is appended to the event name itself, so each placement is counted as an event
    // of its own.
    TQ_EventHandler::Event(events.shownAt + Placement);
    TQ_EventHandler::GAAdEvent(GAAdAction::Show, TQ_EventHandler::GaAdType(format), Placement);
}

void TQ_ADmob::Hide(AdFormat format) {
    if (!platform::IsViewFormat(format)) {
        return;
    }
    AdSlot& s = slot(format);
    if (s.handle) {
        Network()->Hide(s.handle);
    }
    // Cleared even without a handle, and the ad itself is kept: a later show reuses it without a
    // new load.
    s.shown = false;
    TQ_EventHandler::Event(Numbered(EventsOf(format).hiding, s.index));
}

void TQ_ADmob::Destroy(AdFormat format) {
    // Interstitial and rewarded ads are refused here; Request, ForgetShownInterstitial and
    // SettleLateReward destroy those.
    if (!platform::IsViewFormat(format) && format != AdFormat::AppOpen) {
        return;
    }
    AdSlot& s = slot(format);
    if (format == AdFormat::AppOpen) {
        TQ_Log::DebugLog("Admob: Destroying App open");
        s.presenting = false;
    }
    if (s.handle) {
        Network()->Destroy(s.handle);
    }
    // An app-open load still in flight is not touched, since it lives in `loadingHandle`.
    s.handle = 0;
    s.shown = false;
    // A view starts its waterfall over; the app-open one goes on from where it stands.
    if (platform::IsViewFormat(format)) {
        s.index = 0;
    }
    // Sent after the reset, so a view destroyed at index 2 is reported with 0, while an app-open
    // ad at index 2 is reported with 2.
    TQ_EventHandler::Event(Numbered(EventsOf(format).destroyed, s.index));
}

void TQ_ADmob::Reposition(AdFormat format) {
    if (!platform::IsViewFormat(format)) {
        return;
    }
    const AdSlot& s = slot(format);
    // Without a view there is nothing to move: Request reads the position from the settings when
    // it makes the next one.
    if (isInitialized && s.handle) {
        Network()->SetPosition(s.handle, AnchorOf(format));
    }
}

void TQ_ADmob::CheckOnBannerLoadActions() {
    // Asks the manager instead of calling Show directly, so the decision stays there. Without a
    // link nothing happens and the banner stays hidden.
    Policy().ShowBanner();
}
