#pragma once

#include <string>

#include "engine/Component.h"

/// Shown with a reload screen of the smoking module: asks for an interstitial and holds the
/// medium rectangle at the top while it stands.
class SS_AdCallerReload : public engine::Component {
    ENGINE_COMPONENT(SS_AdCallerReload)
public:
    std::string adPlacement;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void OnDisable() override;
};
