#pragma once

#include "engine/Component.h"

/// The smoking module's loading panel: while it stands, 3 s from each showing, the smoking
/// items neither burn nor drain and start no breath.
class SS_LoadingManager : public engine::Component {
    ENGINE_COMPONENT(SS_LoadingManager)
public:
    static constexpr float kSeconds = 3;

    static void Describe(engine::Describer& d);
    void OnEnable() override;

    void TurnOffLoadingPanel();
};
