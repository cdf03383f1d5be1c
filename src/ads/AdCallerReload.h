#pragma once

#include <string>

#include "engine/Component.h"

/// On a reload panel: opening it asks for an interstitial (unless `dontShowAd`) and hides the
/// banner; closing it hides the medium rectangle and brings the banner back at the bottom.
class AdCallerReload : public engine::Component {
    ENGINE_COMPONENT(AdCallerReload)
public:
    bool dontShowAd = false;
    std::string adPlacement;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void OnDisable() override;
};
