#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

/// The pipe or vape as the gameplay screen reaches it: recharged by its button, which then
/// clears `isReload`. This is the entry point only; the full item, with its inhale meter,
/// smoke and battery, comes later.
class SS_PipeHandler : public engine::Component {
    ENGINE_COMPONENT(SS_PipeHandler)
public:
    static engine::Ref<SS_PipeHandler> Inst;

    bool isReload = false;

    void Describe(engine::Fields& f) override;
    void Awake() override;

    void Reload();
};
