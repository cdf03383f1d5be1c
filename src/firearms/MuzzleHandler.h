/*
 * A cartridge gun with one effect object, lent to its base by reference, and a shot delay of 60 /
 * firePerMinute: 0.5 at 120.
 */
#pragma once

#include "firearms/CartridgeFirearm.h"

/// Hand guns, rifles and sniper rifles.
class MuzzleHandler : public CartridgeFirearm {
    ENGINE_COMPONENT(MuzzleHandler)
public:
    engine::Ref<engine::GameObject> MuzzelsEffects;

    static void Describe(engine::Describer& d);
    void OffFlash() override;

protected:
    engine::Ref<engine::GameObject>& ShotEffects() override { return MuzzelsEffects; }
    float DelayNumerator() const override { return 60; }
};
