#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The grenade as the gameplay screen reaches it: destroyed when the player leaves it, given a
/// fresh pin by its reload button. This is the entry point only; the full item, with its pin,
/// fuse and blast, comes later.
class BS_BombHandler : public engine::Component {
    ENGINE_COMPONENT(BS_BombHandler)
public:
    static engine::Ref<BS_BombHandler> Inst;

    static void Describe(engine::Describer& d);
    void Awake() override;

    /// Takes the grenade off the screen: its object is destroyed.
    void BeDestroyed();
    void _reloadBomb();
};
