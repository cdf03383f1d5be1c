#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

/// The smoking module's sound bank as the gameplay screen reaches it. This is the entry point
/// only; the full bank, with its fixed slots, comes later.
class SS_SoundManager : public engine::Component {
    ENGINE_COMPONENT(SS_SoundManager)
public:
    static engine::Ref<SS_SoundManager> Inst;

    void Describe(engine::Fields& f) override;
    void Awake() override;

    void StopAllSounds();
};
