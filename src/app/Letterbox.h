#pragma once

#include <optional>

#include "engine/Math.h"

namespace app {

/// Fits the game's portrait screen into a window of any shape: scaled as large as it fits,
/// centred, with bars on the sides that are left over. Works in the window's drawable pixels
/// (more than its points on a high-density display) and maps pointer positions, which come in
/// window points with the origin at the top-left, to game pixels with the origin at the
/// bottom-left.
class Letterbox {
public:
    /// The drawn area in drawable pixels, origin top-left.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    Letterbox() = default;
    Letterbox(engine::Vector2 gameSize, int windowWidth, int windowHeight, int drawableWidth,
              int drawableHeight);

    const Area& area() const { return area_; }
    /// Drawable pixels per game pixel.
    float scale() const { return scale_; }
    engine::Vector2 gameSize() const { return gameSize_; }
    /// The window's size in points, the unit of pointer positions.
    engine::Vector2 windowSize() const { return windowSize_; }

    /// The game point under a window point, or nothing when it lies on a bar.
    std::optional<engine::Vector2> ToGame(float windowX, float windowY) const;
    /// The game point under a window point, pulled onto the nearest edge of the game's screen
    /// when it lies outside (a drag that leaves the picture keeps its last edge).
    engine::Vector2 ToGameClamped(float windowX, float windowY) const;
    /// A game point in drawable pixels, origin top-left.
    engine::Vector2 ToDrawable(engine::Vector2 game) const;

private:
    engine::Vector2 Unclamped(float windowX, float windowY) const;

    engine::Vector2 gameSize_{1080, 1920};
    engine::Vector2 windowSize_{1080, 1920};
    float pixelsPerPointX_ = 1;
    float pixelsPerPointY_ = 1;
    float scale_ = 1;
    Area area_{0, 0, 1080, 1920};
};

}  // namespace app
