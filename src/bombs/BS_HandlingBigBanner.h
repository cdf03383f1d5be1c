#pragma once

#include "engine/Component.h"

/// Holds a medium rectangle ad on the screen it sits on: it shows 3 s after the screen comes
/// and goes when the screen goes.
class BS_HandlingBigBanner : public engine::Component {
    ENGINE_COMPONENT(BS_HandlingBigBanner)
public:
    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void OnDisable() override;

    void BigBanner();
    void DestroyBigBanner();
};
