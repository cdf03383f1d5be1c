#include <string>

#include "ads/AdPolicyLink.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_Log.h"
#include "ads/TQ_VariableExtension.h"
#include "engine/World.h"

namespace {

const TQ_AdsSetting* Settings() {
    return AdPolicyLink::Get().Setting();
}

}  // namespace

const std::vector<std::string>* TQ_ADmob::IdsOf(AdFormat format) const {
    const TQ_AdsSetting* s = Settings();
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
    if (!ids || index < 0 || index >= static_cast<int>(ids->size()) || !Network()) {
        return "";
    }
    if (Settings()->TestAds) {
        // The medium rectangle is a banner view: it asks for the banner test unit.
        return TQ_VariableExtension::GetAdmobTestID(format == AdFormat::MREC ? AdFormat::Banner
                                                                             : format);
    }
    return (*ids)[static_cast<std::size_t>(index)];
}

void TQ_ADmob::RequestBanner() {
    TQ_Log::DebugLog("Admob: Creating Banner, index: " + std::to_string(bannerIndex));
    const std::string unit = UnitFor(AdFormat::Banner, bannerIndex);
    if (unit.empty()) {
        return;
    }
    platform::AdNetwork& network = *Network();
    if (bannerView) {
        network.Destroy(bannerView);
    }
    bannerImp = ImpressionData(unit, AdFormat::Banner);
    const TQ_AdsSetting& s = *Settings();
    const platform::AdSize size = network.AnchoredAdaptiveBannerSize(
        s.StartingBannerWidth == BannerWidth::Half ? 320 : platform::AdNetwork::kFullWidth);
    bannerView = network.Load(platform::AdKind::Banner, unit, static_cast<int>(s.BannerPos), size);
    network.Hide(bannerView);
    TQ_EventHandler::Event(Numbered("RequestingBannerFlouringId", bannerIndex));
    Invoke("CheckOnBannerLoadActions", kBannerFollowUpSeconds);
}

void TQ_ADmob::RequestMREC() {
    const std::string unit = UnitFor(AdFormat::MREC, mrecIndex);
    if (unit.empty()) {
        return;
    }
    platform::AdNetwork& network = *Network();
    if (mrecView) {
        network.Destroy(mrecView);
    }
    mrecImp = ImpressionData(unit, AdFormat::MREC);
    mrecView = network.Load(platform::AdKind::MediumRectangle, unit,
                            static_cast<int>(Settings()->MrecPos), {300, 250});
    TQ_EventHandler::Event(Numbered("RequestingMrecFlouringId", mrecIndex));
}

void TQ_ADmob::RequestInterstitial() {
    const std::string unit = UnitFor(AdFormat::Interstitial, interIndex);
    if (unit.empty()) {
        return;
    }
    platform::AdNetwork& network = *Network();
    // As with rewarded ads, the one on screen is not destroyed under the player.
    if (interstitialAd && interstitialAd != shownInterstitial_) {
        network.Destroy(interstitialAd);
    }
    interImp = ImpressionData(unit, AdFormat::Interstitial);
    interstitialAd = network.Load(platform::AdKind::Interstitial, unit, 0, {});
    TQ_EventHandler::Event(Numbered("RequestingInterstitialFlouringId", interIndex));
}

void TQ_ADmob::RequestRewardedAd() {
    const std::string unit = UnitFor(AdFormat::Rewarded, rewardIndex);
    if (unit.empty()) {
        return;
    }
    platform::AdNetwork& network = *Network();
    // The ad on screen is not destroyed under the player: it goes when it has been settled.
    if (rewardedAd && rewardedAd != shownRewarded_) {
        network.Destroy(rewardedAd);
    }
    rewardedImp = ImpressionData(unit, AdFormat::Rewarded);
    rewardedSpent_ = false;
    rewardedAd = network.Load(platform::AdKind::Rewarded, unit, 0, {});
    TQ_EventHandler::GAAdEvent(platform::GAAdAction::Request, platform::GAAdType::RewardedVideo);
    TQ_EventHandler::Event(Numbered("RequestingRewardedFlouringId", rewardIndex));
}

void TQ_ADmob::RequestAppOpenAd() {
    TQ_Log::DebugLog("Admob: Loading App open");
    const std::string unit = UnitFor(AdFormat::AppOpen, appOpenIndex);
    if (unit.empty()) {
        return;
    }
    _loadingAppOpen = true;
    appOpenImp = ImpressionData(unit, AdFormat::AppOpen);
    // The phone's screen is portrait; the load takes the orientation with it.
    appOpenLoading_ = Network()->Load(platform::AdKind::AppOpen, unit, 0, {});
    TQ_EventHandler::Event(Numbered("RequestingAppOpenFlouringId", appOpenIndex));
}

void TQ_ADmob::OnLoadFailed(AdFormat format) {
    int* index = format == AdFormat::Banner         ? &bannerIndex
                 : format == AdFormat::MREC         ? &mrecIndex
                 : format == AdFormat::Interstitial ? &interIndex
                                                    : &rewardIndex;
    const std::vector<std::string>* ids = IdsOf(format);
    const int length = ids ? static_cast<int>(ids->size()) : 0;
    *index += 1;
    bool exhausted = false;
    if (*index < length) {
        switch (format) {
            case AdFormat::Banner:
                RequestBanner();
                break;
            case AdFormat::MREC:
                RequestMREC();
                break;
            case AdFormat::Interstitial:
                RequestInterstitial();
                break;
            default:
                RequestRewardedAd();
                break;
        }
    } else {
        *index = 0;
        exhausted = true;
        rewardedSpent_ = rewardedSpent_ || format == AdFormat::Rewarded;
        if (format == AdFormat::Banner) {
            DestroyBanner();
            bannerStatus = false;
        } else if (format == AdFormat::MREC) {
            AdPolicyLink::Get().DestroyMREC();
            _mrecStatus = false;
        }
    }
    if (format != AdFormat::Banner || exhausted) {
        TQ_EventHandler::GAAdEvent(platform::GAAdAction::FailedShow,
                                   TQ_EventHandler::GaAdType(format));
    }
}
