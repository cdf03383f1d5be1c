#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "app/RenderStats.h"

namespace app {

/// A picture of the frame as the surface held it, with the look it showed (a fingerprint of
/// what was drawn) and what drawing it counted. While the look stays the same, the picture is
/// copied back instead of drawn again. A look is kept only once it has stood still for a frame,
/// so a scene that moves is only drawn.
class KeptLayer {
public:
    /// Whether the layer holds this look: CopyBack then gives the frame's picture.
    bool Holds(std::uint64_t look) const { return !pixels_.empty() && look == look_; }
    /// Puts the picture back into the surface (XRGB8888, unlocked); returns what drawing it
    /// counted when it was kept.
    const RenderStats& CopyBack(SDL_Surface& target);
    /// Tells the look just drawn; true when it is the one drawn on the frame before, and the
    /// surface should be kept now (with Keep).
    bool StoodStill(std::uint64_t look);
    /// Keeps the surface as it is as the picture of `look`.
    void Keep(const SDL_Surface& target, std::uint64_t look, const RenderStats& stats);
    /// Lets the picture's memory go.
    void Drop() { pixels_ = {}; }

    bool empty() const { return pixels_.empty(); }
    std::size_t bytes() const { return pixels_.size() * sizeof(std::uint32_t); }
    /// Frames whose picture came from the layer.
    std::uint64_t hits() const { return hits_; }

private:
    std::vector<std::uint32_t> pixels_;
    std::uint64_t look_ = 0;
    std::uint64_t last_ = 0;  // the look drawn or copied back on the frame before
    RenderStats stats_;
    std::uint64_t hits_ = 0;
};

}  // namespace app
