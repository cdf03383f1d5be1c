#pragma once

#include "engine/Component.h"

/// Test buttons that drive the ad manager by hand.
class TQ_Testing : public engine::Component {
    ENGINE_COMPONENT(TQ_Testing)
public:
    static void Describe(engine::Describer& d);

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowInterstitial();
    /// An empty placement; toasts "Rewarded Ad Completed" or "Rewarded Ad NOT Completed".
    void ShowRewarded();
    void ShowMREC();
    void HideMREC();
    void DestroyMREC();
    void ShowAppOpen();
};
