#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The machine every gun shares: a magazine, the three fire modes (tap, hold, shake), one
/// random shot sound per shot, vibration, flashes, effects, and a reload asked for once per
/// empty magazine. The kinds differ only in the hooks below.
class FirearmHandler : public engine::Component {
public:
    bool unlockByDefault = false;
    WeaponType gunType = WeaponType::HandGun;
    std::string gunName;
    int gunID = 0;
    int firePerMinute = 120;
    int bulletsCount = 5;
    std::vector<engine::Ref<engine::AudioSource>> _Firesounds;
    engine::Ref<engine::Animator> baseGunObj;
    bool AllowToOffEffectAfterAnimation = false;
    /// How hard the gun kicks on a shot, a pistol's kick being 1: heavier guns fire heavier
    /// rounds and kick more. Its animator scales the recoil clip's offsets by it ("Recoil").
    float recoil = 1;

    static void Describe(engine::Describer& d);
    void Start() override;
    void Update() override;

    void Initialize();
    virtual void UseAutoFire() = 0;
    void Fire();
    bool CanFire();
    void RequestReload();
    void Reload();
    /// Ends a shot's flash; each kind switches its things off in its own order.
    virtual void OffFlash() = 0;
    void Shaked();
    void BeDestroyed();

    int EffectCounter() const { return effectCounter; }
    void EffectCounter(int value);
    /// Stops every shot sound and returns one of them at random.
    engine::AudioSource* _Firesound();

    int remainingBulletCount() const { return _remainingBulletCount; }
    bool reloaded() const { return _reloaded; }
    float delayPerFire() const { return _delayPerFire; }
    float autoFireTimer() const { return _autoFireTimer; }
    bool hasShakenNow() const { return hasShaken; }

protected:
    /// Every gun keeps one shot effect for this many rounds a minute of its rate of fire.
    static constexpr int kShotsPerMinutePerEffect = 30;
    /// 60, 120 or 80: the shot delay is this over firePerMinute.
    virtual float DelayNumerator() const = 0;
    virtual bool OffersAutoFire() const = 0;
    /// Lights the shot's effects, the pool's among them at effectCounter.
    virtual void ShowShotEffects() = 0;
    /// The number of effects the counter cycles through.
    virtual int EffectPoolSize() const = 0;
    virtual const char* FireTrigger() const { return "Shoot"; }
    virtual void PlayReloadSound() {}

    /// The full-screen flash through the controller, when there is one.
    void ScreenFlash(bool on);

    float shakeThreshold = 3;
    float shakeCooldown = 0.5f;
    // Kept in double like the clock: as a float, game time rounds by more than the cooldown's
    // tolerance within the first minute of play.
    double lastShakeTime = 0;
    bool hasShaken = false;
    int effectCounter = 0;
    float _delayPerFire = 0;
    /// The countdown to the next automatic shot in seconds, as read; the shot waits on the
    /// exact count below.
    float _autoFireTimer = 0;
    /// The same countdown, exact, in units of 1 / (ticks a second x shots a minute) s.
    std::int64_t _autoFireLeft = 0;
    std::int64_t _autoFireDelay = 0;
    int _autoFireRate = 0;
    int _remainingBulletCount = 0;
    bool _reloaded = false;
};
