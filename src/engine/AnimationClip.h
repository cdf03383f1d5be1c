#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Sprite;

/// What one track of a clip moves. Position and rotation keys are offsets from the pose the
/// object had when its animator first ran (its rest pose), and scale keys are factors of it, so
/// a clip moves an item the same way wherever its art places the part; colour, sprite and
/// active keys are the values themselves.
enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Sprite, Color, ActiveSelf };

const char* AnimatedPropertyName(AnimatedProperty property);

/// One keyframe. `ease` shapes the way from the previous keyframe to this one; sprites and
/// active flags hold each keyframe's value until the next.
struct Keyframe {
    double time = 0;
    float value[4] = {0, 0, 0, 0};
    std::shared_ptr<const Sprite> sprite;
    Ease ease = Ease::Linear;
};

/// The keyframes of one property of one object: the animator's own (path ".") or a child's
/// at a path of names below it ("Slide", "Blade/Glow"). Offsets and factors are multiplied by
/// the animator's float parameter `scaleBy` when one is named, so one clip serves items of
/// different strengths.
struct Track {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string scaleBy;
    std::vector<Keyframe> keys;

    /// The value at `time`: the first keyframe's before it, the last one's after it.
    void Sample(double time, float out[4]) const;
    /// The keyframe in force at `time` (sprites and flags).
    const Keyframe& Held(double time) const;
};

/// Keyframed tracks over `length` seconds.
struct AnimationClip {
    std::string name;
    double length = 0;
    std::vector<Track> tracks;
};

}  // namespace engine
