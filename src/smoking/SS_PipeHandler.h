#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The pipe or vape as the gameplay screen reaches it: recharged by its button, which then
/// clears `isReload`. This is the entry point only; the full item, with its inhale meter,
/// smoke and battery, comes later.
class SS_PipeHandler : public engine::Component {
    ENGINE_COMPONENT(SS_PipeHandler)
public:
    static engine::Ref<SS_PipeHandler> Inst;

    bool isReload = false;

    static void Describe(engine::Describer& d);
    void Awake() override;

    void Reload();
};
