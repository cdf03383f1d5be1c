/*
 * Supplies the taser's side of the electric device: sparks, animator and a short vibration. The
 * base class's Initialize calls Publish and RestAnimation; its Update drives the other hooks, so
 * battery and press handling stay there.
 */
#include "devices/TaserHandler.h"

#include <string>

#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "devices/HapticsManager.h"
#include "engine/Describer.h"
#include "engine/World.h"

engine::Ref<TaserHandler> TaserHandler::inst;

void TaserHandler::Describe(engine::Describer& d) {
    ElectricDeviceHandler::Describe(d);
    d.Field("TeaserEffect", &TaserHandler::TeaserEffect)
        .Field("OnTrimmerSprite", &TaserHandler::OnTrimmerSprite);
    d.Method("ChangeEffectColor", &TaserHandler::ChangeEffectColor);
}

void TaserHandler::Publish() {
    inst = this;
}

void TaserHandler::RestAnimation() {
    // The taser is still until it runs: its animator only works while the finger is down.
    if (_animator) {
        _animator->enabled(false);
    }
}

// Called on each frame of a press, so at 60 frames a second a new 75 ms vibration is requested
// about every 17 ms, before the last has run out.
void TaserHandler::RunningFrame() {
    if (!Prefs::HapticsToggle()) {
        return;
    }
    if (auto* haptics = HapticsManager::inst.Get()) {
        haptics->DoHaptics_Short();
    }
}

void TaserHandler::ShowEffect(bool on) {
    for (const auto& sparks : TeaserEffect) {
        if (sparks) {
            sparks->gameObject().SetActive(on);
        }
    }
    world().log().Info(std::string("Teaser Particles Value ") + (on ? "True" : "False"));
}

void TaserHandler::AnimateRunning(bool on) {
    if (_animator) {
        _animator->enabled(on);
    }
}

void TaserHandler::TintEffect() {
    ChangeEffectColor(0);
}

// The argument is ignored; the colour comes from the gameplay screen. With none chosen, the sparks
// keep their current colour.
void TaserHandler::ChangeEffectColor(float /*value*/) {
    const std::optional<engine::Color> tint = GameplayLink::Get().UserColor();
    if (!tint) {
        return;
    }
    for (const auto& sparks : TeaserEffect) {
        if (sparks) {
            sparks->startColor = *tint;
        }
    }
}
