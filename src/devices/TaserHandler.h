#pragma once

#include <vector>

#include "devices/ElectricDeviceHandler.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

/// The taser: sparks in the colour chosen on the picker, a running sound, its animation and the
/// screen flash while a finger is held, a short vibration every frame of it over the heavy
/// vibration loop.
class TaserHandler : public ElectricDeviceHandler {
    ENGINE_COMPONENT(TaserHandler)
public:
    static engine::Ref<TaserHandler> inst;

    /// The sparks: their objects go on and off together.
    std::vector<engine::Ref<engine::ParticleSystem>> TeaserEffect;
    engine::Ref<engine::GameObject> OnTrimmerSprite;

    TaserHandler() : ElectricDeviceHandler(::WeaponType::Taser) {}

    static void Describe(engine::Describer& d);

    /// Tints the sparks with the colour chosen on the picker; the value itself is not used.
    void ChangeEffectColor(float value);

    float remainingLightTeaserTime() const { return _remainingLightTeaserTime; }

protected:
    float& RemainingTime() override { return _remainingLightTeaserTime; }
    void Publish() override;
    void RestAnimation() override;
    void RunningFrame() override;
    void ShowEffect(bool on) override;
    void AnimateRunning(bool on) override;
    void TintEffect() override;

private:
    float _remainingLightTeaserTime = 0;
};
