#pragma once

#include <string>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

/// The light saber. While a finger is held on the screen the blade grows out of the hilt with
/// its switch-on sound and running loop, the phone vibrates and the camera flashlight lights;
/// lifted, the blade shrinks back. It runs on a battery of game-time seconds that the gameplay
/// screen offers to recharge once it is empty.
class GunHandler : public engine::Component {
    ENGINE_COMPONENT(GunHandler)
public:
    static engine::Ref<GunHandler> inst;

    std::string gunName;
    float weight = 0;
    /// The battery as a percentage of the controller's maxLightSaberTime.
    int saberBatteryPerc = 0;
    WeaponType gunType = WeaponType::LightSaber;
    int gunID = 0;
    int firePerMinute = 120;
    /// The blade moves by a tenth of this of its full length per second.
    float lightSaberGrowingSpeed = 5;
    int bulletsCount = 5;
    std::vector<engine::Ref<engine::ParticleSystem>> lightSaberPSs;
    /// Lit exactly while the battery has time left.
    engine::Ref<engine::GameObject> basePSObj;
    /// The full-blade effect: on once a held blade is out in full, off as soon as it shrinks.
    engine::Ref<engine::GameObject> lightSaberPSObj;
    engine::Ref<engine::SpriteRenderer> lightSaberMainFlashSR;
    engine::Ref<engine::SpriteRenderer> lightSaberShadowSR;
    engine::Ref<engine::SpriteRenderer> mainGunSR;
    bool unlockByDefault = false;
    /// Handed to the colour picker on the saber's first frame.
    engine::Color StartingColor;

    static void Describe(engine::Describer& d);
    void Start() override;
    void Update() override;

    void Initialize();
    void Reload();
    void RequestReload(WeaponType _currentGunType);
    void Fire();
    bool CanFire();
    void BeDestroyed();
    /// Shows the blade drawn out to `value` of its length (0 in the hilt, 1 in full), in the
    /// colour chosen on the picker.
    void UpdateFlashLength(float value);

    float lightSaberBatteryTime() const { return _lightSaberBatteryTime; }
    float remainingLightSaberTime() const { return _remainingLightSaberTime; }
    float lightSaberNormValue() const { return _lightSaberNormValue; }
    bool reloaded() const { return _reloaded; }

private:
    void Extend(float deltaTime);
    void Retract(float deltaTime);
    /// The battery, the hum, the base effect and the flashlight, once the blade is settled.
    void Settle(float deltaTime);

    // Kept from the gun the saber was made from: set, never read.
    float _fireDelay = 0;
    float _autoFireTimer = 0;
    int _remainingBulletCount = 0;

    float _remainingLightSaberTime = 0;
    float _lightSaberNormValue = 0;
    float _lightSaberBatteryTime = 0;
    bool _reloaded = false;
};
