#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The time bomb as the gameplay screen reaches it: destroyed when the player leaves it, armed
/// again by its reload button. This is the entry point only; the full item, with its faces,
/// countdown and blast, comes later.
class BS_TimeBombHandler : public engine::Component {
    ENGINE_COMPONENT(BS_TimeBombHandler)
public:
    static engine::Ref<BS_TimeBombHandler> Inst;

    static void Describe(engine::Describer& d);
    void Awake() override;

    /// Takes the bomb off the screen: its object is destroyed.
    void BeDestroyed();
    void _reloadBomb();
};
