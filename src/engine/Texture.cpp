/*
 * Keeps a picture's pixels in one flat array whose length stays width times height, and copies
 * them out to or in from float colours.
 */
#include "engine/Texture.h"

#include <stdexcept>
#include <string>

namespace engine {

// The size of pixels_ comes from the clamped members, so they must stay declared before it; (-3,
// 4) gives width 0 and no pixels.
Texture::Texture(int width, int height, bool pointFiltering)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pointFiltering_(pointFiltering),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Color32 Texture::GetPixel(int x, int y) const {
    // Without the x test, (4, 0) in a picture 4 wide would read index 4, which is pixel (0, 1).
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    return pixels_[static_cast<std::size_t>(x) +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& p : pixels_) {
        out.push_back(p.ToColor());
    }
    return out;
}

void Texture::SetPixels(const std::vector<Color>& colours) {
    // Checked before anything is written, so a throw leaves the old pixels whole; SetPixels does
    // not change the version itself.
    if (colours.size() != pixels_.size()) {
        throw std::invalid_argument("a texture of " + std::to_string(pixels_.size()) +
                                    " pixels was given " + std::to_string(colours.size()));
    }
    Color32::FromColors(colours.data(), pixels_.data(), pixels_.size());
}

}  // namespace engine
