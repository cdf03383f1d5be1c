#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Math.h"

namespace engine {

/// A colour as four bytes, red, green, blue, alpha: the form pixels are stored and shown in.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;

    /// Each channel limited to 0..1, times 255, rounded to the nearest whole number with halves
    /// going to the even neighbour (0.5 * 255 = 127.5 gives 128).
    static Color32 FromColor(Color c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    /// Each byte over 255.
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    /// FromColor for `count` colours at once, into `to`; the bulk of a picture made at run time.
    static void FromColors(const Color* from, Color32* to, std::size_t count);

    static std::uint8_t ToByte(float channel) {
        // NaN fails both comparisons and reads as 0 rather than reaching the cast.
        const float limited = channel > 0 ? (channel < 1 ? channel : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(std::nearbyint(limited * 255.0f));
    }
};

static_assert(sizeof(Color32) == 4, "pixels are packed four bytes each");

}  // namespace engine
