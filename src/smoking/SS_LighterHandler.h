#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The lighter as the gameplay screen reaches it: refilled by its recharge button. This is the
/// entry point only; the full item, with its lid, flame and fuel, comes later.
class SS_LighterHandler : public engine::Component {
    ENGINE_COMPONENT(SS_LighterHandler)
public:
    static engine::Ref<SS_LighterHandler> Inst;

    static void Describe(engine::Describer& d);
    void Awake() override;

    void Reload();
};
