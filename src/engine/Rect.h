#pragma once

#include "engine/Math.h"

namespace engine {

/// An axis-aligned rectangle in screen pixels, origin bottom-left.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    /// Left and bottom edges inside, right and top edges outside, so neighbouring rectangles
    /// never share a pixel and an empty one holds no point.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
