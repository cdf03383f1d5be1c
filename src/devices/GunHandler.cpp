#include "devices/GunHandler.h"

#include <string>

#include "ads/Debugger.h"
#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "devices/BatteryFill.h"
#include "devices/SoundManager.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/FloatText.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "platform/Vibrator.h"

engine::Ref<GunHandler> GunHandler::inst;

namespace {

// The blade is drawn 8 units long in full; the core stops short of the glow's tip.
constexpr float kBladeLength = 8;
constexpr float kCoreShortfall = 0.6f;
// The running loop joins once the blade is a fifth of the way out.
constexpr float kLoopFromExtension = 0.2f;
// The phone engine's own vibrate call buzzes for half a second at the motor's own strength.
constexpr long kPlainVibrationMs = 500;

void PlainVibration(engine::World& world) {
    if (auto* vibrator = world.Service<platform::Vibrator>()) {
        vibrator->Vibrate(kPlainVibrationMs, platform::Vibrator::kDefaultAmplitude, false);
    }
}

// A value as the log has always shown it: the shortest text that reads back as the same float.
std::string FloatText(float value) {
    return engine::ShortestText(value);
}

// A renderer left at its sprite's own size reports no width of its own.
float CurrentWidth(const engine::SpriteRenderer& renderer) {
    // The width the designer gave, else the picture's own: only the height follows the blade.
    if (renderer.size.x != 0) {
        return renderer.size.x;
    }
    return renderer.sprite ? renderer.sprite->worldSize().x : 0.0f;
}

}  // namespace

void GunHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("gunName", &GunHandler::gunName)
        .Field("weight", &GunHandler::weight)
        .Field("saberBatteryPerc", &GunHandler::saberBatteryPerc)
        .Field("gunType", &GunHandler::gunType)
        .Field("gunID", &GunHandler::gunID)
        .Field("firePerMinute", &GunHandler::firePerMinute)
        .Field("lightSaberGrowingSpeed", &GunHandler::lightSaberGrowingSpeed)
        .Field("bulletsCount", &GunHandler::bulletsCount)
        .Field("lightSaberPSs", &GunHandler::lightSaberPSs)
        .Field("basePSObj", &GunHandler::basePSObj)
        .Field("lightSaberPSObj", &GunHandler::lightSaberPSObj)
        .Field("lightSaberMainFlashSR", &GunHandler::lightSaberMainFlashSR)
        .Field("lightSaberShadowSR", &GunHandler::lightSaberShadowSR)
        .Field("mainGunSR", &GunHandler::mainGunSR)
        .Field("unlockByDefault", &GunHandler::unlockByDefault)
        .Field("StartingColor", &GunHandler::StartingColor);
    d.Method("Initialize", &GunHandler::Initialize);
    d.Method("Reload", &GunHandler::Reload);
    d.Method("Fire", &GunHandler::Fire);
    d.Method("BeDestroyed", &GunHandler::BeDestroyed);
    d.Method("UpdateFlashLength", &GunHandler::UpdateFlashLength);
}

void GunHandler::Initialize() {
    inst = this;
    // A saber set to no rate of fire must not stop the game on a division by zero.
    _fireDelay = firePerMinute != 0 ? static_cast<float>(60 / firePerMinute) : 0.0f;
    GameplayLink::Get().UpdateGunRelatedUI(gunType);
    // Without a controller there is no scale to take a share of; the battery gets the fallback.
    const float scale = static_cast<float>(GameplayLink::Get().MaxLightSaberTime());
    const float seconds = static_cast<float>(saberBatteryPerc) * 0.01f * scale;
    _lightSaberBatteryTime = BatterySeconds(seconds);
    Reload();
}

void GunHandler::Start() {
    GameplayLink::Get().SetPaletteStartingColor(StartingColor);
}

void GunHandler::Update() {
    if (!GameplayLink::GameMode || GameplayLink::LoadingMode) {
        GameplayLink::Get().EnableFlashLight(false);
        return;
    }
    const engine::Input& input = world().input();
    const float deltaTime = Time().deltaTime();
    // A finger resting on a control is working the control, not the saber.
    const bool pressed = input.GetMouseButton(0) && !input.IsPointerOverUI();
    if (pressed) {
        if (gunType == WeaponType::LightSaber && _remainingLightSaberTime > 0) {
            Extend(deltaTime);
        } else {
            RequestReload(gunType);
        }
    } else if (_lightSaberNormValue > 0 || input.GetMouseButtonUp(0)) {
        Retract(deltaTime);
    }
    if (gunType != WeaponType::LightSaber) {
        return;
    }
    Settle(deltaTime);
}

void GunHandler::Extend(float deltaTime) {
    if (Prefs::HapticsToggle()) {
        PlainVibration(world());
    }
    SoundManager* sounds = SoundManager::inst.Get();
    if (sounds) {
        sounds->SaberElectric(true);
    }
    if (_lightSaberNormValue < 1) {
        _lightSaberNormValue += deltaTime * lightSaberGrowingSpeed * 0.1f;
    } else if (lightSaberPSObj && !lightSaberPSObj->activeSelf()) {
        lightSaberPSObj->SetActive(true);
    }
    if (_lightSaberNormValue > kLoopFromExtension && sounds && sounds->saberContAS &&
        !sounds->saberContAS->isPlaying()) {
        sounds->saberContAS->Play();
    }
}

void GunHandler::Retract(float deltaTime) {
    _lightSaberNormValue -= deltaTime * lightSaberGrowingSpeed * 0.1f;
    if (lightSaberPSObj && lightSaberPSObj->activeSelf()) {
        lightSaberPSObj->SetActive(false);
    }
    world().log().Info("Light Saber Value Decreasing...");
    world().log().Info("Lightsaber norm val " + FloatText(_lightSaberNormValue));
    if (SoundManager* sounds = SoundManager::inst.Get()) {
        sounds->SaberElectric(false);
        if (sounds->saberContAS) {
            sounds->saberContAS->Stop();
        }
    }
}

void GunHandler::Settle(float deltaTime) {
    if (_lightSaberNormValue < 0) {
        _lightSaberNormValue = 0;
    }
    UpdateFlashLength(_lightSaberNormValue);
    GameplayLink& screen = GameplayLink::Get();
    screen.UIBatteryFill(BatteryFill(_remainingLightSaberTime, _lightSaberBatteryTime));
    if (basePSObj) {
        basePSObj->SetActive(_remainingLightSaberTime > 0);
    }
    GameplayLink::Get().EnableFlashLight(_lightSaberNormValue > 0);
    if (SoundManager* sounds = SoundManager::inst.Get()) {
        sounds->ElectricEffect(_remainingLightSaberTime > 0);
    }
    // The recharge panel holds play: the battery neither drains nor asks again behind it.
    if (!screen.AllowToPlay()) {
        return;
    }
    if (_remainingLightSaberTime > 0) {
        _remainingLightSaberTime -= deltaTime;
    } else {
        RequestReload(gunType);
    }
}

void GunHandler::UpdateFlashLength(float value) {
    const std::optional<engine::Color> tint = GameplayLink::Get().UserColor();
    if (auto* glow = lightSaberShadowSR.Get()) {
        if (tint) {
            glow->color = *tint;
        }
        glow->size = {CurrentWidth(*glow), kBladeLength * value};
    }
    if (auto* core = lightSaberMainFlashSR.Get()) {
        core->size = {CurrentWidth(*core), kBladeLength * value - kCoreShortfall};
    }
    if (!tint) {
        return;
    }
    for (const auto& particles : lightSaberPSs) {
        if (particles) {
            particles->startColor = *tint;
        }
    }
}

void GunHandler::Reload() {
    _reloaded = true;
    _autoFireTimer = 0;
    _remainingBulletCount = bulletsCount;
    _remainingLightSaberTime = _lightSaberBatteryTime;
    Ombrix::Debugger::LogStatus("RELOADED");
}

void GunHandler::RequestReload(WeaponType _currentGunType) {
    if (!_reloaded) {
        return;
    }
    _reloaded = false;
    GameplayLink::Get().OpenReloadPanel(_currentGunType);
}

void GunHandler::Fire() {
    if (_remainingLightSaberTime > 0) {
        Ombrix::Debugger::LogStatus("Fire");
        return;
    }
    RequestReload(gunType);
}

bool GunHandler::CanFire() {
    if (gunType == WeaponType::LightSaber && _remainingLightSaberTime > 0) {
        return true;
    }
    RequestReload(gunType);
    return false;
}

void GunHandler::BeDestroyed() {
    world().Destroy(gameObject());
}
