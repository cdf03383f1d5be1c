#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

/// Lets an animation event or a button freeze this object's animation.
class OffAnim : public engine::Component {
    ENGINE_COMPONENT(OffAnim)
public:
    void Describe(engine::Fields& f) override;

    void OffAnimation();
};
