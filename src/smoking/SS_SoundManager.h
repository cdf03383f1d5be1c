#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The smoking module's sound bank as the gameplay screen reaches it. This is the entry point
/// only; the full bank, with its fixed slots, comes later.
class SS_SoundManager : public engine::Component {
    ENGINE_COMPONENT(SS_SoundManager)
public:
    static engine::Ref<SS_SoundManager> Inst;

    static void Describe(engine::Describer& d);
    void Awake() override;

    void StopAllSounds();
};
