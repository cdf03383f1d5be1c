#pragma once

#include "devices/ElectricDeviceHandler.h"
#include "engine/ParticleSystem.h"

/// The hair trimmer: falling hair, a running sound and the screen flash while a finger is held,
/// a medium vibration every frame of it over the heavy vibration loop, and its "Vibrate"
/// animation started once per press.
class TrimmerHandler : public ElectricDeviceHandler {
    ENGINE_COMPONENT(TrimmerHandler)
public:
    static engine::Ref<TrimmerHandler> inst;

    engine::Ref<engine::ParticleSystem> HairEffect;
    /// The "Vibrate" animation has been started for the current press.
    bool PlayingAnimation = false;

    TrimmerHandler() : ElectricDeviceHandler(::WeaponType::Trimmer) {}

    static void Describe(engine::Describer& d);
    void Start() override;

    float remainingLightTrimmerTime() const { return _remainingLightTrimmerTime; }

protected:
    float& RemainingTime() override { return _remainingLightTrimmerTime; }
    void Publish() override;
    void RestAnimation() override;
    void RunningFrame() override;
    void Stopped() override;
    void ShowEffect(bool on) override;

private:
    float _remainingLightTrimmerTime = 0;
};
