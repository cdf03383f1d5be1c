#pragma once

#include "engine/Component.h"

/// Says in the log, 3 s after its object becomes active, where an ad will show; it asks for
/// no ad itself.
class MS_AdsCaller : public engine::Component {
    ENGINE_COMPONENT(MS_AdsCaller)
public:
    static constexpr float kDelaySeconds = 3.0f;

    bool isUp = false;
    bool isDown = false;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void AddDelay();
};
