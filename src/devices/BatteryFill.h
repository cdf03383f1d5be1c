#pragma once

#include "engine/Math.h"

/// The share of a battery left, as the battery bars show it: 0..1, and 0 for a battery of no
/// size (a bar has nothing to show then, and the division must not reach it).
inline float BatteryFill(float remaining, float full) {
    return full > 0 ? engine::Mathf::Clamp01(remaining / full) : 0.0f;
}

/// The length of a full battery: `seconds` when at least one (a shorter one would be used up
/// before the player sees the device), else the 10 s fallback.
inline float BatterySeconds(float seconds) {
    return seconds < 1.0f ? 10.0f : seconds;
}
