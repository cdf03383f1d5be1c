#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <SDL.h>

#include "app/RgbaImage.h"

namespace app {

/// A picture whose tint holds from frame to frame (a torch's glow at its own opacity), blended
/// by the game itself into the pixels a software renderer draws into.
///
/// The software renderer blends a tinted picture one pixel at a time, multiplying the tint in
/// on every frame; here the tint and the picture's own opacity are multiplied in once, and each
/// frame only lays the result over what is drawn. The sums are the renderer's own, in whole
/// numbers, so the picture comes out byte for byte as the renderer draws it, on every build:
/// no vector instructions of the renderer's own are involved, which round apart from its plain
/// code.
class SteadyTint {
public:
    /// The picture (straight alpha, as the art is drawn) with the tint's colour and opacity
    /// bytes multiplied in.
    SteadyTint(const RgbaImage& picture, SDL_Color tint);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const { return pixels_.size() * sizeof(std::uint32_t); }

    /// Lays the picture with its top-left corner at (x, y) over an XRGB8888 surface, only
    /// inside `clip`: what the renderer's copy of the tinted texture to that rectangle draws.
    void BlendOnto(SDL_Surface& target, int x, int y, const SDL_Rect& clip) const;

private:
    int width_;
    int height_;
    // Each pixel premultiplied as the renderer premultiplies it, with what it lets through
    // (255 minus its opacity) in the top byte.
    std::vector<std::uint32_t> pixels_;
    // Of each row, the pixels from the first to the last that show anything.
    std::vector<std::pair<int, int>> spans_;
};

}  // namespace app
