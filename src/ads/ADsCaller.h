#pragma once

#include <string>

#include "engine/Component.h"

/// Asks for an interstitial each time its object becomes active, when `ShowInterstital` is set.
/// `ShowBigBanner` is kept for the scenes that set it; nothing reads it.
class ADsCaller : public engine::Component {
    ENGINE_COMPONENT(ADsCaller)
public:
    bool ShowInterstital = false;
    bool ShowBigBanner = false;
    std::string adPlacement;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
};
