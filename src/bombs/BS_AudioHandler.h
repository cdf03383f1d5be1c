#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// The mute mark of one of the bomb module's sound buttons: shown whenever its screen appears
/// while the module is muted.
class BS_AudioHandler : public engine::Component {
    ENGINE_COMPONENT(BS_AudioHandler)
public:
    engine::Ref<engine::GameObject> cross;

    static void Describe(engine::Describer& d);
    void OnEnable() override;

    void SetCross();
};
