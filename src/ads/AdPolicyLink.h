#pragma once

#include "ads/AdScreenPosition.h"

struct TQ_AdsSetting;

/// What the ad adapter (TQ_ADmob) tells the ad policy manager (TQ_AdsManager) or asks of it:
/// the network's start and the app's state, the full-screen ads' ends, the banners to hide or
/// show, and the settings. The manager answers it and hands its answer to the adapter it makes;
/// the adapter names only this, so the calls run one way between their files. An adapter
/// handed none answers itself: every call does nothing, ads are not removed and the settings
/// read as none.
class AdPolicyLink {
public:
    /// Whether the player bought the ads away.
    virtual bool AdsRemoved() const = 0;
    /// The network has started: the callbacks waiting for it run, on a copy of their list.
    virtual void NetworkInitialized() = 0;
    virtual void OnAppStateChanged(AppForegroundState state) = 0;
    virtual void InterstitialDismissed() = 0;
    virtual void OnRewardedAdDismissed(bool isCompleted) = 0;
    virtual void OnRewardedAdDismissed(bool isCompleted, double reportTime) = 0;
    virtual void HideAllBanners() = 0;
    /// An app-open ad is being shown.
    virtual void AppOpenShowing() = 0;
    virtual void CheckFirstTimeAppOpen() = 0;
    virtual void AppOpenPresentFailed() = 0;
    virtual void AppOpenDismissed() = 0;
    /// The ad settings; nullptr with no manager.
    virtual TQ_AdsSetting* Setting() const = 0;
    virtual void DestroyMREC() = 0;
    virtual void ShowBanner() = 0;

protected:
    ~AdPolicyLink() = default;
};
