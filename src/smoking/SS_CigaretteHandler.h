#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The cigarette as the gameplay screen reaches it: a fresh one is lit by its recharge button.
/// This is the entry point only; the full item, with its inhale meter, smoke and burn-down,
/// comes later.
class SS_CigaretteHandler : public engine::Component {
    ENGINE_COMPONENT(SS_CigaretteHandler)
public:
    static engine::Ref<SS_CigaretteHandler> Inst;

    static void Describe(engine::Describer& d);
    void Awake() override;

    void Reload();
};
