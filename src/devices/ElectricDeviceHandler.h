#pragma once

#include <string>

#include "core/WeaponType.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Routine.h"

/// The machine the taser and the hair trimmer share. While a finger is held on the screen the
/// device runs: its effect and running sound are on, the screen flashes and the phone vibrates
/// without pause. Lifting the finger switches it all off. It runs on a battery of game-time
/// seconds that the gameplay screen offers to recharge once it is empty. The two devices differ
/// only in the hooks below.
///
/// The item kind is a field named like its type, as the catalogue has it, so the type is
/// always spelt `::WeaponType` here.
class ElectricDeviceHandler : public engine::Component {
public:
    std::string Weaponname;
    ::WeaponType WeaponType;
    int TaserId = 0;
    /// The full battery, in seconds; Initialize sets it from the controller.
    float _trimmerBatteryTime = 0;
    bool unlockByDefault = false;
    engine::Ref<engine::Animator> _animator;
    /// The running sound; it plays whenever its object is switched on.
    engine::Ref<engine::AudioSource> ContinueSound;

    static void Describe(engine::Describer& d);
    void Update() override;
    void OnDisable() override;

    void Initialize();
    void Reload();
    void RequestReload(::WeaponType _currentGunType);
    /// Switches the running state: effect, running sound, animation and screen flash.
    void PlayParticles(bool Value);
    /// With `Use`, keeps the heavy vibration going every hundredth of a second; without it,
    /// stops every waiting routine of the device a hundredth of a second later.
    void VibrationAfterDelay(bool Use);
    void Fire();
    bool CanFire();
    void BeDestroyed();

    bool reloaded() const { return _reloaded; }
    /// A vibration loop is running.
    bool vibrating() const { return vibrating_; }

protected:
    explicit ElectricDeviceHandler(::WeaponType kind) : WeaponType(kind), kind_(kind) {}

    /// The battery time left, kept under each device's own name.
    virtual float& RemainingTime() = 0;
    /// Publishes the device in its class's static.
    virtual void Publish() = 0;
    /// Puts the animation at rest when the device is set up.
    virtual void RestAnimation() = 0;
    /// What each frame of running adds: the device's own vibration and animation.
    virtual void RunningFrame() = 0;
    /// What stopping adds, between switching off and the vibration's stop request.
    virtual void Stopped() {}
    /// The device's own effect on or off.
    virtual void ShowEffect(bool on) = 0;
    virtual void AnimateRunning(bool /*on*/) {}
    /// Follows the colour chosen on the picker, every frame of play.
    virtual void TintEffect() {}

    ::WeaponType kind() const { return kind_; }

private:
    engine::Routine VibrationLoop();
    engine::Routine StopVibration();

    ::WeaponType kind_;
    bool _reloaded = false;
    bool vibrating_ = false;
};
