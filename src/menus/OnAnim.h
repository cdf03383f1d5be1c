#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// Switches a panel's animation back on each time this object comes back on screen.
class OnAnim : public engine::Component {
    ENGINE_COMPONENT(OnAnim)
public:
    engine::Ref<engine::GameObject> panel;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
};
