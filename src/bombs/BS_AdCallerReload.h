#pragma once

#include "engine/Component.h"

/// Keeps the banner away while its screen shows, and brings it back at the bottom after.
class BS_AdCallerReload : public engine::Component {
    ENGINE_COMPONENT(BS_AdCallerReload)
public:
    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void OnDisable() override;
};
