/*
 * Tests a pixel size against the range of supported shapes and, for a size outside it, keeps one
 * side and shortens the other to the nearest limit.
 */
#include "app/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// A pixel's rounding must not refuse an exact 3:4 or 9:22 screen.
constexpr float kSlack = 1e-4f;
}  // namespace

bool ScreenShape::Supported(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    const float shape = static_cast<float>(width) / static_cast<float>(height);
    return shape <= kWidest + kSlack && shape >= kTallest - kSlack;
}

engine::Vector2 ScreenShape::For(int width, int height) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    if (Supported(width, height)) {
        return {w, h};
    }
    // Too wide keeps the height: 1000 x 800 gives 800 * 0.75 = 600, so 600 x 800.
    if (w / h > kWidest) {
        return {std::max(1.0f, std::round(h * kWidest)), h};
    }
    return {w, std::max(1.0f, std::round(w / kTallest))};
}

}  // namespace app
