/*
 * Gives the bombs their camera shake and phone vibration as free functions that keep no state of
 * their own. The caller looks the camera up once with MainCamera, may keep the reference, and
 * hands it back to ShakeCamera.
 */
#include "bombs/BombFeedback.h"

#include "core/Prefs.h"
#include "devices/HapticsManager.h"
#include "engine/TransformTweens.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace bomb_feedback {

namespace {

constexpr float kShakeSeconds = 2;
constexpr float kShakeStrength = 1;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

}  // namespace

engine::Ref<engine::GameObject> MainCamera(engine::World& world) {
    return world.Find("Main Camera");
}

void ShakeCamera(engine::World& world, const engine::Ref<engine::GameObject>& camera) {
    if (!camera) {
        return;
    }
    if (auto* tweens = world.System<engine::Tweens>()) {
        // The `true` completes the running tween instead of dropping it midway. A second blast one
        // second into a shake thus starts from the resting position, not from a displaced one that
        // would become the new rest.
        tweens->Kill(*camera, true);
    }
    engine::DOShakePosition(camera->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                            kShakeRandomness, false, true);
}

void MediumVibration() {
    // The toggle is read at each call, so a changed setting counts from the next vibration.
    if (Prefs::HapticsToggle() && HapticsManager::inst) {
        HapticsManager::inst->DoHaptics_Medium();
    }
}

void HeavyVibration() {
    if (Prefs::HapticsToggle() && HapticsManager::inst) {
        HapticsManager::inst->DoHaptics_Heavy();
    }
}

}  // namespace bomb_feedback
