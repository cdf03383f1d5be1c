/*
 * Builds tweens for a transform by pairing one of its getters with the matching setter and passing
 * both to the world's Tweens system, with the transform's object as target. Whole-vector moves and
 * scales go through ToVector, single-axis moves through ToAxis, and shakes start a ShakeTween of
 * their own. Each path first asks SystemFor for the system and gives back an empty Tween when
 * there is none.
 */
#include "engine/TransformTweens.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/ShakeTween.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace engine {

namespace {

// Logs the error with the object's path here, so callers only have to test for null.
Tweens* SystemFor(Transform& transform) {
    GameObject& object = transform.gameObject();
    Tweens* tweens = object.world().System<Tweens>();
    if (!tweens) {
        object.world().log().Error("cannot tween " + object.Path() +
                                   ": the world has no Tweens system");
    }
    return tweens;
}

// The getters and setters hold the transform's address: the tween checks that its object
// still exists before each call, and the transform lives exactly as long as its object.

Tween ToVector(Transform& transform, Vector3 (Transform::*get)() const,
               void (Transform::*set)(Vector3), Vector3 end, float duration) {
    Tweens* tweens = SystemFor(transform);
    if (!tweens) {
        return Tween{};
    }
    Transform* t = &transform;
    // The object is passed as the target next to the callbacks, which is what ties the captured
    // pointer to the object's lifetime.
    return tweens->To(
        &transform.gameObject(), [t, get] { return (t->*get)(); },
        [t, set](Vector3 v) { (t->*set)(v); }, end, duration);
}

/// One axis (0: x, 1: y) of a position, the others read fresh at every write.
Tween ToAxis(Transform& transform, Vector3 (Transform::*get)() const,
             void (Transform::*set)(Vector3), int axis, float end, float duration) {
    Tweens* tweens = SystemFor(transform);
    if (!tweens) {
        return Tween{};
    }
    Transform* t = &transform;
    return tweens->To(
        &transform.gameObject(),
        [t, get, axis] {
            const Vector3 p = (t->*get)();
            return axis == 0 ? p.x : p.y;
        },
        [t, get, set, axis](float v) {
            // Reading the position again keeps what others wrote since the last frame. If an x
            // tween writes 5 while a y tween has reached 3, the result is (5, 3); a position saved
            // at the start would pull y back on every write.
            Vector3 p = (t->*get)();
            (axis == 0 ? p.x : p.y) = v;
            (t->*set)(p);
        },
        end, duration);
}

}  // namespace

Tween DOScale(Transform& transform, Vector3 end, float duration) {
    // The getter and setter share one name; the parameter types of ToVector pick the right
    // overload for each.
    return ToVector(transform, &Transform::localScale, &Transform::localScale, end, duration);
}

Tween DOScale(Transform& transform, float end, float duration) {
    return DOScale(transform, Vector3{end, end, end}, duration);
}

Tween DOMove(Transform& transform, Vector3 end, float duration) {
    // The setter converts through the parent at every write, so `end` stays a world position even
    // if the parent moves during the tween.
    return ToVector(transform, &Transform::position, &Transform::position, end, duration);
}

Tween DOMoveX(Transform& transform, float end, float duration) {
    // This is the world x axis: under a rotated parent, a write can change both local x and local
    // y.
    return ToAxis(transform, &Transform::position, &Transform::position, 0, end, duration);
}

Tween DOMoveY(Transform& transform, float end, float duration) {
    return ToAxis(transform, &Transform::position, &Transform::position, 1, end, duration);
}

Tween DOLocalMove(Transform& transform, Vector3 end, float duration) {
    return ToVector(transform, &Transform::localPosition, &Transform::localPosition, end, duration);
}

Tween DOLocalMoveX(Transform& transform, float end, float duration) {
    // Here x is measured in the parent's space, so the path turns and scales along with the
    // parent.
    return ToAxis(transform, &Transform::localPosition, &Transform::localPosition, 0, end,
                  duration);
}

Tween DOLocalMoveY(Transform& transform, float end, float duration) {
    return ToAxis(transform, &Transform::localPosition, &Transform::localPosition, 1, end,
                  duration);
}

Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                      float randomness, bool snapping, bool fadeOut) {
    Tweens* tweens = SystemFor(transform);
    if (!tweens) {
        return Tween{};
    }
    const ShakeSettings settings{strength, vibrato, randomness, snapping, fadeOut};
    // A shake has no single end value to hand to To, so it is built as its own tween state and
    // given to Start.
    return tweens->Start(std::make_shared<ShakeTween>(transform, duration, settings));
}

Tween DOShakePosition(Transform& transform, float duration, float strength, int vibrato,
                      float randomness, bool snapping, bool fadeOut) {
    // Z gets no strength, which keeps the shake in the x-y plane.
    return DOShakePosition(transform, duration, Vector3{strength, strength, 0}, vibrato, randomness,
                           snapping, fadeOut);
}

}  // namespace engine
