#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace app {

/// A picture in memory: 8-bit RGBA with straight (not premultiplied) alpha, rows from the top,
/// as textures and PNG files take it.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    /// The pixel `x` from the left and `y` from the top.
    std::array<std::uint8_t, 4> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

}  // namespace app
