#pragma once

#include "ads/AdPolicyLink.h"

class TQ_AdsManager;

/// The manager's answer to its adapter: the manager's statics, and the manager that made the
/// adapter for the rest.
class TQ_AdsManagerLink final : public AdPolicyLink {
public:
    explicit TQ_AdsManagerLink(TQ_AdsManager& manager) : manager_(manager) {}

    bool AdsRemoved() const override;
    void NetworkInitialized() override;
    void OnAppStateChanged(AppForegroundState state) override;
    void InterstitialDismissed() override;
    void OnRewardedAdDismissed(bool isCompleted) override;
    void OnRewardedAdDismissed(bool isCompleted, double reportTime) override;
    void HideAllBanners() override;
    void AppOpenShowing() override;
    void CheckFirstTimeAppOpen() override;
    void AppOpenPresentFailed() override;
    void AppOpenDismissed() override;
    TQ_AdsSetting* Setting() const override;
    void DestroyMREC() override;
    void ShowBanner() override;

private:
    TQ_AdsManager& manager_;
};
