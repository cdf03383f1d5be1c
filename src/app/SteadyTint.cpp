#include "app/SteadyTint.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {

constexpr std::uint32_t Mul(std::uint32_t a, std::uint32_t b) {
    return a * b / 255;
}

/// A premultiplied pixel over another. Red and blue, then green, two channels at once in
/// 16-bit lanes: each lane holds at most 255 * 255, and (x + 1 + x / 256) / 256 is x / 255
/// exactly up to that. Where the picture lets everything through, the pixel stays as it was.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t through = s >> 24;
    std::uint32_t rb = (d & 0x00FF00FFu) * through;
    std::uint32_t g = ((d >> 8) & 0xFFu) * through;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = ((g + 1 + (g >> 8)) >> 8) & 0xFFu;
    return (d & 0xFF000000u) | ((s & 0x00FFFFFFu) + (rb | g << 8));
}

// Four pixels at once, each channel in a 16-bit lane: the same sums as Over, in the lanes of
// one vector (the compiler's own vectors: the processor's vector instructions where it has them,
// plain code where it has none, the same bytes either way).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
using Pixels64 = std::uint64_t __attribute__((vector_size(32)));

inline void OverFour(const std::uint32_t* s, std::uint32_t* d) {
    Bytes16 sb;
    Bytes16 db;
    std::memcpy(&sb, s, sizeof sb);
    std::memcpy(&db, d, sizeof db);
    const Lanes16 src = __builtin_convertvector(sb, Lanes16);
    const Lanes16 dst = __builtin_convertvector(db, Lanes16);
    // Each pixel's four lanes in one 64-bit word: what the picture lets through is in the top
    // lane; it goes to the three colour lanes, and the top one lets the target's byte through.
    const Pixels64 words = reinterpret_cast<Pixels64>(src);
    const Pixels64 through = words >> 48;
    const Pixels64 top = Pixels64{} + (0xFFull << 48);
    const Pixels64 keep = through | through << 16 | through << 32 | top;
    const Pixels64 colour = words & 0x0000FFFFFFFFFFFFull;
    const Lanes16 scaled = dst * reinterpret_cast<Lanes16>(keep);
    const Lanes16 out = ((scaled + 1 + (scaled >> 8)) >> 8) + reinterpret_cast<Lanes16>(colour);
    const Bytes16 ob = __builtin_convertvector(out, Bytes16);
    std::memcpy(d, &ob, sizeof ob);
}

}  // namespace

SteadyTint::SteadyTint(const RgbaImage& picture, SDL_Color tint)
    : width_(picture.width), height_(picture.height) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    const std::uint8_t* p = picture.pixels.data();
    for (std::uint32_t& out : pixels_) {
        // The renderer's order: each channel times the tint's, then the colour times its
        // opacity, each product divided down and cut to a whole number.
        std::uint32_t r = Mul(p[0], tint.r);
        std::uint32_t g = Mul(p[1], tint.g);
        std::uint32_t b = Mul(p[2], tint.b);
        const std::uint32_t a = Mul(p[3], tint.a);
        if (a < 255) {
            r = Mul(r, a);
            g = Mul(g, a);
            b = Mul(b, a);
        }
        out = (255 - a) << 24 | r << 16 | g << 8 | b;
        p += 4;
    }
    spans_.resize(static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        const std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(row) * width_;
        auto shows = [](std::uint32_t px) { return px >> 24 != 255; };
        const std::uint32_t* first = std::find_if(line, line + width_, shows);
        int last = width_;
        while (last > 0 && !shows(line[last - 1])) {
            --last;
        }
        spans_[static_cast<std::size_t>(row)] = {static_cast<int>(first - line),
                                                 std::max(last, static_cast<int>(first - line))};
    }
}

void SteadyTint::BlendOnto(SDL_Surface& target, int x, int y, const SDL_Rect& clip) const {
    const SDL_Rect picture{x, y, width_, height_};
    const SDL_Rect surface{0, 0, target.w, target.h};
    SDL_Rect seen;
    if (!SDL_IntersectRect(&picture, &clip, &seen) || !SDL_IntersectRect(&seen, &surface, &seen)) {
        return;
    }
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) {
        return;
    }
    auto* rows = static_cast<std::uint8_t*>(target.pixels);
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        auto* dst =
            reinterpret_cast<std::uint32_t*>(rows + static_cast<std::size_t>(row) * target.pitch) +
            seen.x;
        const std::uint32_t* src =
            pixels_.data() + static_cast<std::size_t>(row - y) * width_ + (seen.x - x);
        // Only the part of the row the picture shows in.
        const int begin = std::max(seen.x, x + spans_[static_cast<std::size_t>(row - y)].first);
        const int end =
            std::min(seen.x + seen.w, x + spans_[static_cast<std::size_t>(row - y)].second);
        int i = begin - seen.x;
        for (; i + 4 <= end - seen.x; i += 4) {
            OverFour(src + i, dst + i);
        }
        for (; i < end - seen.x; ++i) {
            dst[i] = Over(src[i], dst[i]);
        }
    }
    if (SDL_MUSTLOCK(&target)) {
        SDL_UnlockSurface(&target);
    }
}

}  // namespace app
