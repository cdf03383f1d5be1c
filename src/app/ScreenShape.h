#pragma once

#include "engine/Math.h"

namespace app {

/// The shapes of screen the game lays itself out on: every portrait phone and tablet, from a
/// 3:4 tablet to a 9:22 phone. A host window of another shape gets the nearest of them, as
/// large as fits, with bars (a letterbox) for the rest.
struct ScreenShape {
    /// Width over height of the widest and of the tallest supported screen.
    static constexpr float kWidest = 3.0f / 4.0f;
    static constexpr float kTallest = 9.0f / 22.0f;

    /// Whether a screen of these pixels is of a supported shape.
    static bool Supported(int width, int height);
    /// The game's screen for a host's drawable area of these pixels: the area itself when its
    /// shape is supported, else the largest supported screen inside it (its other side cut).
    static engine::Vector2 For(int width, int height);
};

}  // namespace app
