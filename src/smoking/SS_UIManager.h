#pragma once

#include "engine/Component.h"

/// Marks the smoking module's screen; it has no behaviour of its own.
class SS_UIManager : public engine::Component {
    ENGINE_COMPONENT(SS_UIManager)
public:
    static void Describe(engine::Describer& d);
};
