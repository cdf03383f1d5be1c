#pragma once

#include "engine/GameObject.h"
#include "firearms/FirearmHandler.h"

/// Sci-fi guns: always offer automatic fire; their shot effects are the children of a holder.
class SciFiGun_Handler : public FirearmHandler {
    ENGINE_COMPONENT(SciFiGun_Handler)
public:
    engine::Ref<engine::GameObject> MuzzelsEffectsDeafualt;
    engine::Ref<engine::GameObject> PariclesHolder;

    static void Describe(engine::Describer& d);
    void OffFlash() override;
    void UseAutoFire() override;

protected:
    float DelayNumerator() const override { return 80; }
    bool OffersAutoFire() const override { return true; }
    void ShowShotEffects() override;
    int EffectPoolSize() const override;
};
