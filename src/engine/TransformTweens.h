#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace engine {

// Tweens of a transform, run by its world's Tweens system and dropped with its object. Each
// reads its start when it starts, so a move started while another is under way picks up from
// where the object has got to. The single-axis moves leave the other axes free for other
// tweens. Without a Tweens system in the world they log an error and answer an empty tween.

/// Scales to `end` (local scale).
Tween DOScale(Transform& transform, Vector3 end, float duration);
/// Scales to `end` on every axis.
Tween DOScale(Transform& transform, float end, float duration);
/// Moves to a world position.
Tween DOMove(Transform& transform, Vector3 end, float duration);
Tween DOMoveX(Transform& transform, float end, float duration);
Tween DOMoveY(Transform& transform, float end, float duration);
/// Moves to a position relative to the parent.
Tween DOLocalMove(Transform& transform, Vector3 end, float duration);
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);

/// Shakes the local position for `duration` seconds with at most `strength` units along each
/// axis, then puts it back exactly where it was (see ShakeTween).
Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
/// The same, with `strength` units along both axes.
Tween DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);

}  // namespace engine
