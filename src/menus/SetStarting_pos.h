#pragma once

#include "engine/Component.h"

/// Sends this object back to the world origin whenever it goes off screen, so it shows up
/// there the next time.
class SetStarting_pos : public engine::Component {
    ENGINE_COMPONENT(SetStarting_pos)
public:
    void OnDisable() override;
};
