#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/TweenState.h"

namespace engine {

/// How a shake moves. The game is flat, so it shakes in the x-y plane and strength.z is unused.
struct ShakeSettings {
    /// The largest offset along each axis, in world units.
    Vector3 strength{1, 1, 0};
    /// Changes of direction per second.
    int vibrato = 10;
    /// How far, in degrees (0..180), each new direction may stray from the opposite of the last.
    float randomness = 90;
    /// Rounds every position to whole units.
    bool snapping = false;
    /// The offsets shrink linearly to nothing over the duration.
    bool fadeOut = true;
};

/// Jitters a transform's local position around where it was when the shake started, and puts
/// it back there exactly at the end. The path is drawn from the world's random source when the
/// shake starts, so a seed replays the same shake. Its rhythm is the vibrato, so it runs on
/// linear time unless another curve is set.
class ShakeTween : public TweenState {
public:
    ShakeTween(Transform& transform, float duration, ShakeSettings settings);

protected:
    void Capture() override;
    void Apply(float progress) override;
    void Settle(bool atEnd) override;

private:
    Vector3 Snapped(Vector3 position) const;

    Transform* transform_;  // used only while the target, its object, exists
    float duration_;
    ShakeSettings settings_;
    Vector3 start_;
    std::vector<Vector3> waypoints_;  // offsets from the start; the last is zero
};

}  // namespace engine
