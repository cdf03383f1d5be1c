/*
 * Picks the ad unit for a format, loads it and moves along the format's list when a load fails.
 * Request asks UnitFor for the id at the slot's index, replaces the ad held there and records the
 * new handle. A failure report of a view, interstitial or rewarded ad leads to OnLoadFailed, which
 * raises the index and calls Request again until the list is used up. App-open failures take their
 * own path through LoadNextAppOpen.
 */
#include <string>

#include "ads/AdFormatEvents.h"
#include "ads/AdPolicyLink.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_Log.h"
#include "ads/TQ_VariableExtension.h"
#include "engine/World.h"

// The result points into the settings and is not owned by the caller. Null means no settings or a
// format without a list.
const std::vector<std::string>* TQ_ADmob::IdsOf(AdFormat format) const {
    const TQ_AdsSetting* s = Policy().Setting();
    if (!s) {
        return nullptr;
    }
    switch (format) {
        case AdFormat::Banner:
            return &s->bannerIds;
        case AdFormat::MREC:
            return &s->mrecIds;
        case AdFormat::Interstitial:
            return &s->interstitialIds;
        case AdFormat::Rewarded:
            return &s->rewardedIds;
        case AdFormat::AppOpen:
            return &s->appOpenIds;
        case AdFormat::NativeAd:
            break;
    }
    return nullptr;
}

std::string TQ_ADmob::UnitFor(AdFormat format, int index) const {
    const std::vector<std::string>* ids = IdsOf(format);
    // A non-empty result therefore also proves that settings and a network exist; Request and
    // SizeOf dereference both on the strength of it.
    if (!ids || index < 0 || index >= static_cast<int>(ids->size()) || !Network()) {
        return "";
    }
    // The index is checked against the real list even for test ads, so with two ids configured the
    // same test unit is tried at index 0 and at index 1.
    if (Policy().Setting()->TestAds) {
        // The medium rectangle is a banner view: it asks for the banner test unit.
        return TQ_VariableExtension::GetAdmobTestID(format == AdFormat::MREC ? AdFormat::Banner
                                                                             : format);
    }
    return (*ids)[static_cast<std::size_t>(index)];
}

platform::AdAnchor TQ_ADmob::AnchorOf(AdFormat format) const {
    const TQ_AdsSetting* s = Policy().Setting();
    if (!s || !platform::IsViewFormat(format)) {
        return 0;
    }
    // The position is passed on by its numeric value, so the settings' numbering must match what
    // the network expects.
    return static_cast<platform::AdAnchor>(format == AdFormat::Banner ? s->BannerPos : s->MrecPos);
}

platform::AdSize TQ_ADmob::SizeOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            // Settings are not checked for null here: call this only after UnitFor has returned an
            // id. Half width asks for 320, anything else for the full width.
            return Network()->AnchoredAdaptiveBannerSize(Policy().Setting()->StartingBannerWidth ==
                                                                 BannerWidth::Half
                                                             ? 320
                                                             : platform::AdNetwork::kFullWidth);
        case AdFormat::MREC:
            return {300, 250};
        default:
            return {};
    }
}

void TQ_ADmob::Request(AdFormat format) {
    AdSlot& s = slot(format);
    if (format == AdFormat::Banner) {
        TQ_Log::DebugLog("Admob: Creating Banner, index: " + std::to_string(s.index));
    } else if (format == AdFormat::AppOpen) {
        TQ_Log::DebugLog("Admob: Loading App open");
    }
    const std::string unit = UnitFor(format, s.index);
    // Leaves the slot as it was: an ad already held is not given up when there is nothing to
    // replace it with.
    if (unit.empty()) {
        return;
    }
    platform::AdNetwork& network = *Network();
    if (format == AdFormat::AppOpen) {
        // A loaded app-open ad stays until it is used; the new one loads beside it.
        s.loading = true;
    } else if (s.handle && s.handle != s.onScreen) {
        // A full-screen ad on screen is not destroyed under the player: it goes when it is done
        // with.
        network.Destroy(s.handle);
    }
    // Recorded before the load, so that paid reports of the new ad are booked to this unit.
    s.imp = ImpressionData(unit, format);
    s.spent = false;
    // The phone's screen is portrait; an app-open load takes that orientation with it.
    const platform::AdHandle ad = network.Load(format, unit, AnchorOf(format), SizeOf(format));
    if (format == AdFormat::AppOpen) {
        // Kept apart from `handle`, which ShowLoadedAppOpen takes for a loaded ad. AppOpenResponse
        // moves it over.
        s.loadingHandle = ad;
    } else {
        s.handle = ad;
    }
    if (format == AdFormat::Banner) {
        // Shown by the follow-up below, or by a show call before it.
        network.Hide(ad);
    } else if (format == AdFormat::Rewarded) {
        TQ_EventHandler::GAAdEvent(platform::GAAdAction::Request,
                                   platform::GAAdType::RewardedVideo);
    }
    TQ_EventHandler::Event(Numbered(EventsOf(format).requesting, s.index));
    if (format == AdFormat::Banner) {
        // Retries from the waterfall come through here as well, so each banner request asks for
        // its own follow-up.
        Invoke("CheckOnBannerLoadActions", kBannerFollowUpSeconds);
    }
}

void TQ_ADmob::OnLoadFailed(AdFormat format) {
    AdSlot& s = slot(format);
    const std::vector<std::string>* ids = IdsOf(format);
    const int length = ids ? static_cast<int>(ids->size()) : 0;
    s.index += 1;
    bool exhausted = false;
    // With two ad units, a failure at index 0 gives 1 and a new request, which also destroys the
    // failed ad. A failure at 1 gives 2, so the list is spent: the index goes back to 0 and
    // loading stops until someone calls Request.
    if (s.index < length) {
        Request(format);
    } else {
        s.index = 0;
        s.spent = true;
        exhausted = true;
        if (format == AdFormat::Banner) {
            Destroy(AdFormat::Banner);
            s.shown = false;
        } else if (format == AdFormat::MREC) {
            // Goes through the manager, unlike the banner. The shown flag is cleared here in any
            // case, so a later show is not turned away.
            Policy().DestroyMREC();
            s.shown = false;
        }
    }
    // A banner reports failure once, when its whole list is used up; the other formats report
    // every failed ad unit.
    if (format != AdFormat::Banner || exhausted) {
        TQ_EventHandler::GAAdEvent(platform::GAAdAction::FailedShow,
                                   TQ_EventHandler::GaAdType(format));
    }
}
