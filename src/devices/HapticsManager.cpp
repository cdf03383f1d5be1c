#include "devices/HapticsManager.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/Vibrator.h"

engine::Ref<HapticsManager> HapticsManager::inst;

namespace {
// Android's default amplitude.
constexpr int kDefaultAmplitude = -1;
}  // namespace

void HapticsManager::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Method("DoHaptics_Short", this, &HapticsManager::DoHaptics_Short);
    f.Method("DoHaptics_Medium", this, &HapticsManager::DoHaptics_Medium);
    f.Method("DoHaptics_Heavy", this, &HapticsManager::DoHaptics_Heavy);
}

void HapticsManager::Awake() {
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

void HapticsManager::DoHaptics_Short() { Vibrate(kShortMs); }
void HapticsManager::DoHaptics_Medium() { Vibrate(kMediumMs); }
void HapticsManager::DoHaptics_Heavy() { Vibrate(kHeavyMs); }

void HapticsManager::Vibrate(long milliseconds) {
    if (!IsVibrationOn()) {
        return;
    }
    if (auto* vibrator = world().Service<platform::Vibrator>()) {
        vibrator->Vibrate(milliseconds, kDefaultAmplitude, false);
    }
}
