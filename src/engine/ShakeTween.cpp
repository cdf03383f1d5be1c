#include "engine/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

ShakeTween::ShakeTween(Transform& transform, float duration, ShakeSettings settings)
    : TweenState(&transform.gameObject(), duration),
      transform_(&transform),
      duration_(std::max(0.0f, duration)),
      settings_(settings) {
    SetEase(Ease::Linear);
}

void ShakeTween::Capture() {
    start_ = transform_->localPosition();
    // One waypoint per change of direction, and at least one away and one home.
    const int count = std::max(2, static_cast<int>(std::lround(settings_.vibrato * duration_)));
    const float randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
    Random& random = transform_->gameObject().world().random();
    waypoints_.assign(static_cast<std::size_t>(count), Vector3{});
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < count; ++i) {
        // Waypoint i is reached at (i + 1) / count of the way; fading keeps it on the line
        // from full strength at the start to nothing at the end.
        const float amplitude =
            settings_.fadeOut ? 1 - static_cast<float>(i + 1) / static_cast<float>(count) : 1;
        const float radians = angle * Mathf::kDeg2Rad;
        waypoints_[static_cast<std::size_t>(i)] = {
            std::cos(radians) * settings_.strength.x * amplitude,
            std::sin(radians) * settings_.strength.y * amplitude, 0};
        angle = std::fmod(angle + 180 + random.Range(-randomness, randomness), 360.0f);
    }
}

void ShakeTween::Apply(float progress) {
    if (waypoints_.empty()) {
        return;
    }
    const float count = static_cast<float>(waypoints_.size());
    const float along = std::clamp(progress, 0.0f, 1.0f) * count;
    const std::size_t leg = std::min(waypoints_.size() - 1, static_cast<std::size_t>(along));
    const float t = along - static_cast<float>(leg);
    const Vector3 from = leg == 0 ? Vector3{} : waypoints_[leg - 1];
    const Vector3 offset = from + (waypoints_[leg] - from) * t;
    transform_->localPosition(Snapped(start_ + offset));
}

void ShakeTween::Settle(bool /*atEnd*/) {
    // Both ends of a shake are where it started.
    transform_->localPosition(start_);
}

Vector3 ShakeTween::Snapped(Vector3 position) const {
    if (!settings_.snapping) {
        return position;
    }
    return {std::round(position.x), std::round(position.y), std::round(position.z)};
}

}  // namespace engine
