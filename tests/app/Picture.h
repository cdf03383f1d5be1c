#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "engine/Rect.h"

/// A copy of a drawn frame, read in the game's screen coordinates: x from the left, y from the
/// bottom. Copied, so the next frame drawn into the same surface leaves it as it was.
class Picture {
public:
    explicit Picture(const SDL_Surface* surface) : width_(surface->w), height_(surface->h) {
        SDL_Surface* rgb =
            SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGB888, 0);
        pixels_.resize(static_cast<std::size_t>(width_) * height_);
        for (int row = 0; row < height_; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(rgb->pixels) + row * rgb->pitch);
            std::copy(line, line + width_,
                      pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_);
        }
        SDL_FreeSurface(rgb);
    }

    int width() const { return width_; }
    int height() const { return height_; }

    /// 0xRRGGBB of the pixel at x from the left, y from the bottom.
    std::uint32_t At(int x, int y) const {
        return pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x] & 0xFFFFFF;
    }
    static int Red(std::uint32_t c) { return (c >> 16) & 0xFF; }
    static int Green(std::uint32_t c) { return (c >> 8) & 0xFF; }
    static int Blue(std::uint32_t c) { return c & 0xFF; }
    static bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
        return std::abs(Red(a) - Red(b)) <= tolerance &&
               std::abs(Green(a) - Green(b)) <= tolerance &&
               std::abs(Blue(a) - Blue(b)) <= tolerance;
    }

    /// Mean of (r + g + b) / 3 over a rectangle (the whole picture by default), 0..1.
    double MeanBrightness(engine::Rect r) const {
        double sum = 0;
        long count = 0;
        ForEach(r, [&](int x, int y) {
            const std::uint32_t c = At(x, y);
            sum += (Red(c) + Green(c) + Blue(c)) / (3.0 * 255);
            ++count;
        });
        return count ? sum / count : 0;
    }
    double MeanBrightness() const { return MeanBrightness(Whole()); }

    std::size_t DistinctColours() const {
        std::unordered_set<std::uint32_t> seen;
        for (std::uint32_t c : pixels_) {
            seen.insert(c & 0xFFFFFF);
        }
        return seen.size();
    }

    /// The share of a rectangle's pixels that differ from `other`'s by more than `tolerance`
    /// in some channel.
    double ChangedShare(const Picture& other, engine::Rect r, int tolerance = 8) const {
        long changed = 0;
        long count = 0;
        ForEach(r, [&](int x, int y) {
            changed += Near(At(x, y), other.At(x, y), tolerance) ? 0 : 1;
            ++count;
        });
        return count ? static_cast<double>(changed) / count : 0;
    }

    /// The share of a rectangle's pixels near `colour`.
    double ShareNear(std::uint32_t colour, engine::Rect r, int tolerance = 8) const {
        long near = 0;
        long count = 0;
        ForEach(r, [&](int x, int y) {
            near += Near(At(x, y), colour, tolerance) ? 1 : 0;
            ++count;
        });
        return count ? static_cast<double>(near) / count : 0;
    }

    engine::Rect Whole() const {
        return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    }

    /// Calls `f(x, y)` for every pixel whose centre lies in `r`, cut to the picture.
    template <class F>
    void ForEach(engine::Rect r, F f) const {
        const int x0 = std::max(0, static_cast<int>(r.x + 0.5f));
        const int y0 = std::max(0, static_cast<int>(r.y + 0.5f));
        const int x1 = std::min(width_, static_cast<int>(r.x + r.width + 0.5f));
        const int y1 = std::min(height_, static_cast<int>(r.y + r.height + 0.5f));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                f(x, y);
            }
        }
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
