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

void TQ_ADmob::ShowBanner() {
    TQ_Log::DebugLog("Admob: Show Banner Called");
    if (!isInitialized) {
        TQ_Log::DebugLog("Admob: Not Initialized");
        return;
    }
    if (bannerStatus) {
        return;
    }
    if (!bannerView) {
        RequestBanner();
        return;
    }
    TQ_Log::DebugLog("Admob: Showing Banner");
    bannerStatus = true;
    Network()->Show(bannerView);
    TQ_EventHandler::GAAdEvent(GAAdAction::Show, GAAdType::Banner);
    TQ_EventHandler::Event(Numbered("BannerShownFlouringId", bannerIndex));
}

void TQ_ADmob::ShowMREC() {
    if (!isInitialized || _mrecStatus) {
        return;
    }
    _mrecStatus = true;
    if (!mrecView) {
        RequestMREC();
        return;
    }
    Network()->Show(mrecView);
    TQ_EventHandler::Event(Numbered("BigBannerShownFlouringId", mrecIndex));
    TQ_EventHandler::GAAdEvent(GAAdAction::Show, GAAdType::MrecBanner);
}

void TQ_ADmob::ShowInterstitial(const std::string& Placement) {
    TQ_Log::DebugLog("Call Interstitial General Event Here");
    shownInterstitial_ = interstitialAd;
    Network()->Show(interstitialAd);
    TQ_EventHandler::Event(Numbered("ShownInterstitialFlouringId", interIndex));
    TQ_EventHandler::Event("ShownInterstitial" + Placement);
    TQ_EventHandler::GAAdEvent(GAAdAction::Show, GAAdType::Interstitial, Placement);
}

void TQ_ADmob::ShowRewardedAd(const std::string& Placement) {
    // A reward still waiting for a late report is settled before another ad takes its place.
    if (rewardClosePending_) {
        SettleLateReward();
    }
    shownRewarded_ = rewardedAd;
    Network()->Show(rewardedAd);
    TQ_EventHandler::Event(Numbered("ShownRewardedFlouringId", rewardIndex));
    TQ_EventHandler::Event("ShownRewarded" + Placement);
    TQ_EventHandler::GAAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, Placement);
}

void TQ_ADmob::HideBanner() {
    if (bannerView) {
        Network()->Hide(bannerView);
    }
    bannerStatus = false;
    TQ_EventHandler::Event(Numbered("HidingBannerFlouringId", bannerIndex));
}

void TQ_ADmob::HideMREC() {
    if (mrecView) {
        Network()->Hide(mrecView);
    }
    _mrecStatus = false;
    TQ_EventHandler::Event(Numbered("HidingMrecFlouringId", mrecIndex));
}

void TQ_ADmob::DestroyBanner() {
    if (bannerView) {
        Network()->Destroy(bannerView);
    }
    bannerIndex = 0;
    bannerView = 0;
    bannerStatus = false;
    TQ_EventHandler::Event(Numbered("DestroyBannerAdFlouringId", bannerIndex));
}

void TQ_ADmob::DestroyMREC() {
    if (mrecView) {
        Network()->Destroy(mrecView);
    }
    _mrecStatus = false;
    mrecView = 0;
    mrecIndex = 0;
    TQ_EventHandler::Event(Numbered("DestroyMRECFlouringId", mrecIndex));
}

void TQ_ADmob::ChangeBannerPos() {
    if (isInitialized && bannerView) {
        Network()->SetPosition(bannerView,
                               static_cast<int>(AdPolicyLink::Get().Setting()->BannerPos));
    }
}

void TQ_ADmob::ChangeMrecBannerPos() {
    if (isInitialized && mrecView) {
        Network()->SetPosition(mrecView, static_cast<int>(AdPolicyLink::Get().Setting()->MrecPos));
    }
}

void TQ_ADmob::CheckOnBannerLoadActions() {
    AdPolicyLink::Get().ShowBanner();
}
