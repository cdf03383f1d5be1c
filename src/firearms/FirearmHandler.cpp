#include "firearms/FirearmHandler.h"

#include <cmath>
#include <cstdint>

#include "ads/Debugger.h"
#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "devices/HapticsManager.h"
#include "engine/Clock.h"
#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace {

constexpr float kOffFlashDelay = 0.4f;
constexpr float kShakedDelay = 0.25f;

// The automatic fire counts its time in whole ticks of 1/7 207 200 s. Every usual frame length
// (1/24, 1/25, 1/30, 1/48, 1/50, 1/60, 1/72, 1/75, 1/90, 1/100, 1/120, 1/144, 1/165, 1/240 s)
// is a whole number of ticks, and a frame's float duration rounds back to its tick count
// exactly. The delay, numerator / shots a minute, is then weighed against the frames as exact
// integers, so a delay that ends on a frame boundary ends exactly there, and one a hair past
// it waits for the next frame, whatever the rate: no tolerance moves any rate's shots.
constexpr std::int64_t kTicksPerSecond = 7207200;

std::int64_t TicksOf(float seconds) {
    return std::llround(static_cast<double>(seconds) * static_cast<double>(kTicksPerSecond));
}

}  // namespace

void FirearmHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("unlockByDefault", &FirearmHandler::unlockByDefault)
        .Field("gunType", &FirearmHandler::gunType)
        .Field("gunName", &FirearmHandler::gunName)
        .Field("gunID", &FirearmHandler::gunID)
        .Field("firePerMinute", &FirearmHandler::firePerMinute)
        .Within(engine::limits::kShotsPerMinute)
        .Field("bulletsCount", &FirearmHandler::bulletsCount)
        .Within(engine::limits::kMagazine)
        .Field("_Firesounds", &FirearmHandler::_Firesounds)
        .Field("baseGunObj", &FirearmHandler::baseGunObj)
        .Field("AllowToOffEffectAfterAnimation", &FirearmHandler::AllowToOffEffectAfterAnimation)
        .Field("recoil", &FirearmHandler::recoil)
        .Within(engine::limits::kRecoil);
    d.Method("Initialize", &FirearmHandler::Initialize);
    d.Method("UseAutoFire", &FirearmHandler::UseAutoFire);
    d.Method("Fire", &FirearmHandler::Fire);
    d.Method("RequestReload", &FirearmHandler::RequestReload);
    d.Method("Reload", &FirearmHandler::Reload);
    d.Method("OffFlash", &FirearmHandler::OffFlash);
    d.Method("Shaked", &FirearmHandler::Shaked);
    d.Method("BeDestroyed", &FirearmHandler::BeDestroyed);
}

void FirearmHandler::Initialize() {
    _delayPerFire = DelayNumerator() / static_cast<float>(firePerMinute);
    _autoFireRate = firePerMinute;
    _autoFireDelay = std::llround(DelayNumerator()) * kTicksPerSecond;
    if (baseGunObj) {
        baseGunObj->SetFloat("Recoil", recoil);
    }
    GameplayLink& screen = GameplayLink::Get();
    screen.UpdateGunRelatedUI(gunType);
    screen.SetSingleFireOnly(OffersAutoFire());
    Reload();
    if (OffersAutoFire()) {
        UseAutoFire();
    }
}

void FirearmHandler::Start() {
    // Every gun starts in single-tap mode, whatever mode the previous gun was left in.
    GameplayLink& screen = GameplayLink::Get();
    screen.FireSetting(0);
    screen.SetSingleFireOnly(OffersAutoFire());
}

void FirearmHandler::Update() {
    if (!GameplayLink::GameMode || GameplayLink::LoadingMode) {
        GameplayLink::Get().EnableFlashLight(false);
        return;
    }
    // Without a controller the modes read as a fresh controller's: single tap.
    const bool autoFire = GameplayLink::Get().AutoFire();
    const bool useShake = GameplayLink::Get().UseShake();
    const engine::Input& input = world().input();

    if (useShake) {
        hasShaken = false;
        const float magnitude = input.acceleration().Length();
        const double now = Time().time();
        if (magnitude >= shakeThreshold &&
            now - lastShakeTime + engine::Clock::kTimeEpsilon >= shakeCooldown) {
            hasShaken = true;
            lastShakeTime = now;
            Fire();
            Invoke("Shaked", kShakedDelay);
            return;
        }
    }

    if (input.GetMouseButtonDown(0) && !input.IsPointerOverUI() && !autoFire && !useShake) {
        Fire();
        return;
    }

    if (input.GetMouseButton(0) && !input.IsPointerOverUI() && autoFire && !useShake) {
        if (_autoFireLeft > 0) {
            _autoFireLeft -= TicksOf(Time().deltaTime()) * _autoFireRate;
            _autoFireTimer =
                _autoFireRate > 0
                    ? static_cast<float>(static_cast<double>(_autoFireLeft) /
                                         static_cast<double>(kTicksPerSecond) / _autoFireRate)
                    : 0;
        } else {
            _autoFireLeft = _autoFireDelay;
            _autoFireTimer = _delayPerFire;
            Fire();
        }
    }
}

void FirearmHandler::Fire() {
    if (_remainingBulletCount <= 0) {
        RequestReload();
        return;
    }
    _remainingBulletCount -= 1;
    // The last round locks the slide back until the gun is reloaded.
    if (baseGunObj) {
        baseGunObj->SetBool("Empty", _remainingBulletCount == 0);
    }

    // Reading the property stops every shot sound, so the first pick is never playing and
    // the second pick is the one heard.
    engine::AudioSource* sound = _Firesound();
    if (sound && !sound->isPlaying()) {
        if (engine::AudioSource* second = _Firesound()) {
            second->Play();
        }
    }

    if (Prefs::HapticsToggle()) {
        if (auto* haptics = HapticsManager::inst.Get()) {
            haptics->DoHaptics_Short();
        }
    }
    ScreenFlash(true);
    ShowShotEffects();
    GameplayLink::Get().EnableFlashLight(true);
    if (baseGunObj) {
        baseGunObj->SetTrigger(FireTrigger());
    }
    effectCounter = effectCounter + 1 < EffectPoolSize() ? effectCounter + 1 : 0;
    GameplayLink::Get().SetCurrButtlletText(_remainingBulletCount);
    Invoke("OffFlash", kOffFlashDelay);
}

bool FirearmHandler::CanFire() {
    if (_remainingBulletCount > 0) {
        _remainingBulletCount -= 1;
        return true;
    }
    RequestReload();
    return false;
}

void FirearmHandler::RequestReload() {
    if (!_reloaded) {
        return;
    }
    _reloaded = false;
    GameplayLink::Get().OpenReloadPanel(gunType);
}

void FirearmHandler::Reload() {
    _reloaded = true;
    _autoFireTimer = 0;
    _autoFireLeft = 0;
    _remainingBulletCount = bulletsCount;
    Ombrix::Debugger::LogStatus("RELOADED");
    if (baseGunObj) {
        baseGunObj->SetBool("Empty", false);
        baseGunObj->SetTrigger("Reload");
    }
    PlayReloadSound();
    GameplayLink::Get().SetCurrButtlletText(_remainingBulletCount);
}

void FirearmHandler::Shaked() {
    hasShaken = false;
}

void FirearmHandler::BeDestroyed() {
    world().Destroy(gameObject());
}

void FirearmHandler::EffectCounter(int value) {
    // A negative index is as far outside the pool as one past its end.
    effectCounter = value >= 0 && value < EffectPoolSize() ? value : 0;
}

engine::AudioSource* FirearmHandler::_Firesound() {
    for (const auto& source : _Firesounds) {
        if (source) {
            source->Stop();
        }
    }
    if (_Firesounds.empty()) {
        return nullptr;
    }
    const int index = world().random().Range(0, static_cast<int>(_Firesounds.size()));
    return _Firesounds[static_cast<std::size_t>(index)].Get();
}

void FirearmHandler::ScreenFlash(bool on) {
    GameplayLink::Get().PlayFlashOnScreen(on);
}
