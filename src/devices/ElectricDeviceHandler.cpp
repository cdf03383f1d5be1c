#include "devices/ElectricDeviceHandler.h"

#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "devices/BatteryFill.h"
#include "devices/HapticsManager.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace {

constexpr double kVibrationGap = 0.01;

}  // namespace

void ElectricDeviceHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("Weaponname", &ElectricDeviceHandler::Weaponname)
        .Field("WeaponType", &ElectricDeviceHandler::WeaponType)
        .Field("TaserId", &ElectricDeviceHandler::TaserId)
        .Field("_trimmerBatteryTime", &ElectricDeviceHandler::_trimmerBatteryTime)
        .Field("unlockByDefault", &ElectricDeviceHandler::unlockByDefault)
        .Field("_animator", &ElectricDeviceHandler::_animator)
        .Field("ContinueSound", &ElectricDeviceHandler::ContinueSound);
    d.Method("Initialize", &ElectricDeviceHandler::Initialize);
    d.Method("Reload", &ElectricDeviceHandler::Reload);
    d.Method("PlayParticles", &ElectricDeviceHandler::PlayParticles);
    d.Method("VibrationAfterDelay", &ElectricDeviceHandler::VibrationAfterDelay);
    d.Method("Fire", &ElectricDeviceHandler::Fire);
    d.Method("BeDestroyed", &ElectricDeviceHandler::BeDestroyed);
}

void ElectricDeviceHandler::Initialize() {
    Publish();
    GameplayLink::Get().UpdateGunRelatedUI(WeaponType);
    // Without a controller there is no scale; the battery gets the fallback.
    const int scale = GameplayLink::Get().MaxTrimmerTime();
    _trimmerBatteryTime = BatterySeconds(static_cast<float>(scale));
    RestAnimation();
    Reload();
}

void ElectricDeviceHandler::Update() {
    if (!GameplayLink::GameMode || GameplayLink::LoadingMode) {
        return;
    }
    const engine::Input& input = world().input();
    float& remaining = RemainingTime();
    // A finger that comes down on a control is working the control, not the device.
    const bool pressed = input.GetMouseButton(0) && !input.IsPointerOverUI() && remaining > 0;
    if (pressed) {
        if (WeaponType == kind_) {
            RunningFrame();
            PlayParticles(true);
            VibrationAfterDelay(true);
        }
    } else if (remaining <= 0 || input.GetMouseButtonUp(0)) {
        // An empty battery stops a held device too. Frame times can use a battery up to
        // exactly nothing, and a device waiting for "below nothing" would then run on behind
        // the recharge panel.
        PlayParticles(false);
        Stopped();
        VibrationAfterDelay(false);
    }
    if (WeaponType != kind_) {
        return;
    }
    TintEffect();
    GameplayLink& screen = GameplayLink::Get();
    if (screen.AllowToPlay()) {
        if (remaining > 0) {
            remaining -= Time().deltaTime();
        } else {
            RequestReload(WeaponType);
        }
    }
    screen.UIBatteryFill(BatteryFill(remaining, _trimmerBatteryTime));
}

void ElectricDeviceHandler::OnDisable() {
    // Switching the object off ends its waiting routines, the vibration loop among them.
    vibrating_ = false;
}

void ElectricDeviceHandler::Reload() {
    _reloaded = true;
    RemainingTime() = _trimmerBatteryTime;
}

void ElectricDeviceHandler::RequestReload(::WeaponType _currentGunType) {
    if (!_reloaded) {
        return;
    }
    _reloaded = false;
    GameplayLink::Get().OpenReloadPanel(_currentGunType);
}

void ElectricDeviceHandler::PlayParticles(bool Value) {
    ShowEffect(Value);
    if (ContinueSound) {
        ContinueSound->gameObject().SetActive(Value);
    }
    AnimateRunning(Value);
    GameplayLink::Get().PlayFlashOnScreen(Value);
}

void ElectricDeviceHandler::VibrationAfterDelay(bool Use) {
    if (!Use) {
        StartCoroutine(StopVibration());
        return;
    }
    // Every frame of running asks for the loop; only the first one starts it.
    if (vibrating_) {
        return;
    }
    vibrating_ = true;
    StartCoroutine(VibrationLoop());
}

engine::Routine ElectricDeviceHandler::VibrationLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(kVibrationGap);
        // Read on each pass, so changing the setting takes effect while the loop is running.
        if (Prefs::HapticsToggle()) {
            if (auto* haptics = HapticsManager::inst.Get()) {
                haptics->DoHaptics_Heavy();
            }
        }
    }
}

// If running resumes during this wait, the pending stop still ends the old loop, and the next
// running frame starts a new one.
engine::Routine ElectricDeviceHandler::StopVibration() {
    co_await engine::WaitForSeconds(kVibrationGap);
    vibrating_ = false;
    // Ends VibrationLoop, which has no exit of its own, along with any other stop still waiting.
    StopAllCoroutines();
}

void ElectricDeviceHandler::Fire() {
    if (RemainingTime() > 0) {
        return;
    }
    RequestReload(WeaponType);
}

// More than a query: with an empty battery it also requests the recharge panel.
bool ElectricDeviceHandler::CanFire() {
    if (RemainingTime() > 0) {
        return true;
    }
    RequestReload(WeaponType);
    return false;
}

void ElectricDeviceHandler::BeDestroyed() {
    world().Destroy(gameObject());
}
