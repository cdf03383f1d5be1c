/*
 * Turns haptic requests into vibrator calls of fixed length, made through one instance that
 * outlives scene loads. The DoHaptics methods meet in Vibrate, which checks the stored "Vibration"
 * number; ShortHaptics asks the Prefs toggle first, so there both settings must allow it.
 */
#include "devices/HapticsManager.h"

#include "core/Prefs.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/Vibrator.h"

engine::Ref<HapticsManager> HapticsManager::inst;

namespace {
// Android's default amplitude.
constexpr int kDefaultAmplitude = -1;
}  // namespace

void HapticsManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("DoHaptics_Short", &HapticsManager::DoHaptics_Short);
    d.Method("DoHaptics_Medium", &HapticsManager::DoHaptics_Medium);
    d.Method("DoHaptics_Heavy", &HapticsManager::DoHaptics_Heavy);
}

void HapticsManager::ShortHaptics() {
    if (Prefs::HapticsToggle() && inst) {
        inst->DoHaptics_Short();
    }
}

void HapticsManager::Awake() {
    // A later copy destroys its own object and returns before touching inst, so the first instance
    // stays published.
    if (inst && inst.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    inst = this;
    world().DontDestroyOnLoad(gameObject());
}

bool HapticsManager::IsVibrationOn() const {
    return engine::PlayerPrefs::GetInt("Vibration", 1) == 1;
}

void HapticsManager::DoHaptics_Short() {
    Vibrate(kShortMs);
}
void HapticsManager::DoHaptics_Medium() {
    Vibrate(kMediumMs);
}
void HapticsManager::DoHaptics_Heavy() {
    Vibrate(kHeavyMs);
}

void HapticsManager::Vibrate(long milliseconds) {
    if (!IsVibrationOn()) {
        return;
    }
    // Without a vibrator service the request is dropped silently.
    if (auto* vibrator = world().Service<platform::Vibrator>()) {
        vibrator->Vibrate(milliseconds, kDefaultAmplitude, false);
    }
}
