/*
 * Samples keyframed tracks for the animator. Given a time within a clip, a track either blends the
 * numbers of the two keyframes around it along the later one's easing curve, or hands back the
 * single keyframe in force for values that switch at once. Both lookups walk the keys from the
 * front, so a track needs at least one key and its keys in ascending order of time.
 */
#include "engine/AnimationClip.h"

#include "engine/PortableMath.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The ease's value at `t`, the same bits in every build: a clip's pose is part of what the
/// game draws, and the pictures of every build must agree. The curves that the C library's
/// sine or power would compute go through the engine's portable ones; the others are plain
/// products already.
float Eased(Ease ease, float t) {
    // Written as a negated comparison so that a NaN also ends here with 0 instead of passing both
    // range checks.
    if (!(t > 0)) {
        return 0;
    }
    // Pins the end to exactly 1: OutElastic's formula would give about 1.0005 there and miss the
    // keyframe's value.
    if (t >= 1) {
        return 1;
    }
    const double x = t;
    switch (ease) {
        case Ease::InSine:
            return static_cast<float>(1 - portable::Cos(x * kPi / 2));
        case Ease::OutSine:
            return static_cast<float>(portable::Sin(x * kPi / 2));
        case Ease::InOutSine:
            return static_cast<float>((1 - portable::Cos(kPi * x)) / 2);
        case Ease::InOutQuad:
            // The two halves mirror each other around 0.5: x = 0.25 gives 0.125 and x = 0.75 gives
            // 0.875.
            return static_cast<float>(x < 0.5 ? 2 * x * x : 1 - (2 - 2 * x) * (2 - 2 * x) / 2);
        case Ease::OutCubic:
            return static_cast<float>(1 - (1 - x) * (1 - x) * (1 - x));
        case Ease::InOutCubic: {
            const double u = 2 - 2 * x;
            return static_cast<float>(x < 0.5 ? 4 * x * x * x : 1 - u * u * u / 2);
        }
        case Ease::OutQuart: {
            // Squared again below, this makes the fourth power: x = 0.5 gives u = 0.25 and a
            // result of 0.9375.
            const double u = (1 - x) * (1 - x);
            return static_cast<float>(1 - u * u);
        }
        case Ease::InOutQuart: {
            const double u = (2 - 2 * x) * (2 - 2 * x);
            return static_cast<float>(x < 0.5 ? 8 * x * x * x * x : 1 - u * u / 2);
        }
        case Ease::InElastic:
            return static_cast<float>(-portable::Pow(2, 10 * x - 10) *
                                      portable::Sin((10 * x - 10.75) * 2 * kPi / 3));
        case Ease::OutElastic:
            return static_cast<float>(
                portable::Pow(2, -10 * x) * portable::Sin((10 * x - 0.75) * 2 * kPi / 3) + 1);
        default:
            return Evaluate(ease, t);
    }
}

}  // namespace

const char* AnimatedPropertyName(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return "localPosition";
        case AnimatedProperty::LocalRotation:
            return "localRotation";
        case AnimatedProperty::LocalScale:
            return "localScale";
        case AnimatedProperty::Sprite:
            return "sprite";
        case AnimatedProperty::Color:
            return "color";
        case AnimatedProperty::ActiveSelf:
            return "activeSelf";
    }
    return "?";
}

const Keyframe& Track::Held(double time) const {
    std::size_t i = 0;
    // Looks one key ahead, so `i` stays a valid index and a time before the first key still yields
    // that key. With keys at 0, 0.5 and 1, a time of 0.7 stops at the second.
    while (i + 1 < keys.size() && keys[i + 1].time <= time) {
        ++i;
    }
    return keys[i];
}

void Track::Sample(double time, float out[4]) const {
    std::size_t next = 0;
    // Ends on the first key strictly later than `time`; a time exactly on a key counts as having
    // reached it.
    while (next < keys.size() && keys[next].time <= time) {
        ++next;
    }
    if (next == 0 || next == keys.size()) {
        const Keyframe& k = next == 0 ? keys.front() : keys.back();
        for (int c = 0; c < 4; ++c) {
            out[c] = k.value[c];
        }
        return;
    }
    const Keyframe& a = keys[next - 1];
    const Keyframe& b = keys[next];
    // The divisor is above zero, because a.time <= time < b.time here. Keys at 0.2 and 0.6 with a
    // time of 0.3 give t = 0.25.
    const float t = static_cast<float>((time - a.time) / (b.time - a.time));
    const float eased = Eased(b.ease, t);
    for (int c = 0; c < 4; ++c) {
        out[c] = a.value[c] + (b.value[c] - a.value[c]) * eased;
    }
}

}  // namespace engine
