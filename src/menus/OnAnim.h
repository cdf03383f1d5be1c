#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"

/// Switches a panel's animation back on each time this object comes back on screen.
class OnAnim : public engine::Component {
    ENGINE_COMPONENT(OnAnim)
public:
    engine::Ref<engine::GameObject> panel;

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
};
