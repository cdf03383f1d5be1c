#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color32.h"
#include "engine/Math.h"

namespace engine {

/// A picture made at run time: width x height pixels of four bytes each. Row 0 is the bottom
/// row, so pixel (x, y) is at index x + y * width; a drawer that fills from the top reads the
/// rows backwards. Writers change the pixels and then call Apply, which moves `version` on so
/// a drawer holding an uploaded copy knows to upload again.
class Texture {
public:
    /// All pixels transparent black.
    Texture(int width, int height, bool pointFiltering = false);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Drawn with the nearest pixel instead of blending neighbours.
    bool pointFiltering() const { return pointFiltering_; }
    void pointFiltering(bool point) { pointFiltering_ = point; }

    const std::vector<Color32>& pixels() const { return pixels_; }
    /// For writing many pixels at once; call Apply afterwards.
    Color32* MutablePixels() { return pixels_.data(); }
    /// The pixel at column x, row y; transparent black outside the picture.
    Color32 GetPixel(int x, int y) const;
    /// Every pixel as a colour of four floats, in the same order.
    std::vector<Color> GetPixels() const;
    /// Every pixel from `colours` (width x height of them, in the same order), each converted
    /// as Color32::FromColor does. Throws std::invalid_argument when the count differs.
    void SetPixels(const std::vector<Color>& colours);
    /// Marks the pixels as changed.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    bool pointFiltering_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
