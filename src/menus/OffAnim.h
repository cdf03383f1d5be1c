#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// Lets an animation event or a button freeze this object's animation.
class OffAnim : public engine::Component {
    ENGINE_COMPONENT(OffAnim)
public:
    static void Describe(engine::Describer& d);

    void OffAnimation();
};
