#include "devices/TrimmerHandler.h"

#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "devices/HapticsManager.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"

engine::Ref<TrimmerHandler> TrimmerHandler::inst;

void TrimmerHandler::Describe(engine::Describer& d) {
    ElectricDeviceHandler::Describe(d);
    d.Field("HairEffect", &TrimmerHandler::HairEffect)
        .Field("PlayingAnimation", &TrimmerHandler::PlayingAnimation);
}

void TrimmerHandler::Start() {
    // The previous item may have left the camera flashlight lit; the trimmer never lights it.
    GameplayLink::Get().EnableFlashLight(false);
}

void TrimmerHandler::Publish() {
    inst = this;
}

void TrimmerHandler::RestAnimation() {
    if (_animator) {
        _animator->SetTrigger("Idle");
    }
}

void TrimmerHandler::RunningFrame() {
    if (Prefs::HapticsToggle()) {
        if (auto* haptics = HapticsManager::inst.Get()) {
            haptics->DoHaptics_Medium();
        }
    }
    // Once per press: retriggering every frame would restart the animation each frame.
    if (!PlayingAnimation) {
        if (_animator) {
            _animator->SetTrigger("Vibrate");
        }
        PlayingAnimation = true;
    }
}

void TrimmerHandler::Stopped() {
    if (_animator) {
        _animator->SetTrigger("Idle");
    }
    PlayingAnimation = false;
}

void TrimmerHandler::ShowEffect(bool on) {
    if (HairEffect) {
        HairEffect->gameObject().SetActive(on);
    }
}
