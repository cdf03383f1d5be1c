#pragma once

#include "engine/Component.h"

/// The bomb module's loading panel: each time it shows it stands for 3 s, with a medium
/// rectangle ad at the top for the first 2.5 s.
class BS_LoadingManager : public engine::Component {
    ENGINE_COMPONENT(BS_LoadingManager)
public:
    static void Describe(engine::Describer& d);
    void OnEnable() override;

    void TurnOffLoadingPanel();
    void BigBanner();
    void DestroyBigBanner();
};
