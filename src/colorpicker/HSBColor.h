#pragma once

#include "engine/Math.h"

/// A colour as hue, saturation, brightness and alpha, each 0..1; the hue is a fraction of a
/// full turn (0 = 0 degrees, 1 = 360 degrees). The conversions are the hex-cone ones.
struct HSBColor {
    float h = 0;
    float s = 0;
    float b = 0;
    float a = 0;

    constexpr HSBColor() = default;
    constexpr HSBColor(float hue, float saturation, float brightness, float alpha = 1)
        : h(hue), s(saturation), b(brightness), a(alpha) {}
    explicit HSBColor(engine::Color color) : HSBColor(FromColor(color)) {}

    /// All four floats equal.
    constexpr bool operator==(const HSBColor&) const = default;

    /// Brightness is the largest channel, saturation the spread over it, the hue from the six
    /// 60-degree sectors; black gives (0, 0, 0), a grey hue 0 and saturation 0. Alpha is copied.
    static HSBColor FromColor(engine::Color color);
    /// The inverse: each channel limited to 0..1, alpha copied; saturation 0 gives the grey of
    /// that brightness.
    static engine::Color ToColor(HSBColor hsbColor);
    engine::Color ToColor() const { return ToColor(*this); }

    /// Which of the six 60-degree sectors a hue lies in (0 from red to yellow, ..., 5 from
    /// magenta back to red) and how far along it, 0..1. A hue that is no number reads as red.
    struct Sector {
        int index;
        float along;
    };
    static Sector SectorOf(float hue);
    /// What ToColor multiplies the brightness by, channel by channel, for a hue's sector and a
    /// saturation (alpha is left 1): each red, green and blue of ToColor is
    /// limited-to-0..1(brightness * that share). A square of one hue is separable by it.
    static engine::Color HueShare(Sector sector, float saturation);
};
