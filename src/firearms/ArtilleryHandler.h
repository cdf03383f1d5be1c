/*
 * Adapts the cartridge gun to artillery through overrides that the base classes call while firing.
 */
#pragma once

#include "firearms/CartridgeFirearm.h"

/// Artillery pieces: a slower cycle and their own fire animation.
class ArtilleryHandler : public CartridgeFirearm {
    ENGINE_COMPONENT(ArtilleryHandler)
public:
    engine::Ref<engine::GameObject> ArtillaryEffects;

    static void Describe(engine::Describer& d);
    void OffFlash() override;

protected:
    engine::Ref<engine::GameObject>& ShotEffects() override { return ArtillaryEffects; }
    // Initialize divides this by firePerMinute: at 60, automatic shots are 2 seconds apart.
    float DelayNumerator() const override { return 120; }
    const char* FireTrigger() const override { return "ArtilleryFire"; }
    bool ResetsCounterPastPool() const override { return false; }
};
