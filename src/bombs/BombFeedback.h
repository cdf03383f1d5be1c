#pragma once

#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

namespace engine {
class World;
}

/// What the time bomb and the grenade do alike: find the camera they shake, shake it at a
/// blast, and vibrate the phone when the player allows it.
namespace bomb_feedback {

/// The scene object named "Main Camera"; empty when the scene has none.
engine::Ref<engine::GameObject> MainCamera(engine::World& world);

/// Shakes the camera for 2 s, one unit strong, ten times a second, fading out. A shake still
/// under way from an earlier blast is finished first, so the camera always comes back to where
/// it stood before the first one.
void ShakeCamera(engine::World& world, const engine::Ref<engine::GameObject>& camera);

/// One medium or heavy vibration, when the stored haptics toggle is on.
void MediumVibration();
void HeavyVibration();

}  // namespace bomb_feedback
