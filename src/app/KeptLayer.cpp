/*
 * Copies 32-bit pictures between a surface and a tightly packed buffer, and tracks which look was
 * kept and which was shown last.
 */
#include "app/KeptLayer.h"

#include <cstring>

namespace app {

const RenderStats& KeptLayer::CopyBack(SDL_Surface& target) {
    auto* rows = static_cast<std::uint8_t*>(target.pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(target.w) * 4;
    for (int y = 0; y < target.h; ++y) {
        // The surface steps by pitch in bytes, the buffer by width in pixels: 100 pixels copy 400
        // bytes even if the pitch is 416.
        std::memcpy(rows + static_cast<std::size_t>(y) * target.pitch,
                    pixels_.data() + static_cast<std::size_t>(y) * target.w, rowBytes);
    }
    // A copied frame counts as shown, so StoodStill compares the next look with it.
    last_ = look_;
    ++hits_;
    return stats_;
}

bool KeptLayer::StoodStill(std::uint64_t look) {
    const bool still = look == last_;
    last_ = look;
    return still;
}

void KeptLayer::Keep(const SDL_Surface& target, std::uint64_t look, const RenderStats& stats) {
    // CopyBack reads by its target's size, which must match this one.
    pixels_.resize(static_cast<std::size_t>(target.w) * target.h);
    const auto* rows = static_cast<const std::uint8_t*>(target.pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(target.w) * 4;
    for (int y = 0; y < target.h; ++y) {
        std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * target.w,
                    rows + static_cast<std::size_t>(y) * target.pitch, rowBytes);
    }
    look_ = look;
    stats_ = stats;
}

}  // namespace app
