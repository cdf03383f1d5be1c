#pragma once

#include "engine/Component.h"

/// The part of a grenade the player presses to pull the pin. It needs a Rigidbody2D and a
/// collider on its own object; its body stands still.
class BS_TriggerBomb : public engine::Component {
    ENGINE_COMPONENT(BS_TriggerBomb)
public:
    static void Describe(engine::Describer& d);
    void OnEnable() override;
    /// Pulls the pin of the grenade reloaded last, once per reload. A finger that lands on a
    /// control over the grenade works the control, not the pin.
    void OnMouseDown() override;
};
