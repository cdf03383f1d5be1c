/*
 * Converts colours between RGB and hue, saturation and brightness. ToColor splits the hue with
 * SectorOf, gets brightness-free channel shares from HueShare and scales them last, so the shares
 * can be reused for many brightnesses.
 */
#include "colorpicker/HSBColor.h"

#include <algorithm>
#include <cmath>

HSBColor HSBColor::FromColor(engine::Color color) {
    const float largest = std::max({color.r, color.g, color.b});
    const float smallest = std::min({color.r, color.g, color.b});
    const float spread = largest - smallest;
    HSBColor out{0, 0, largest, color.a};
    // Black keeps saturation 0, which avoids a division by zero.
    if (largest > 0) {
        out.s = spread / largest;
    }
    if (spread > 0) {
        float degrees = 0;
        if (largest == color.r) {
            degrees = (color.g - color.b) / spread * 60.0f;
        } else if (largest == color.g) {
            degrees = (color.b - color.r) / spread * 60.0f + 120.0f;
        } else {
            degrees = (color.r - color.g) / spread * 60.0f + 240.0f;
        }
        // Hues between magenta and red come out negative: (1, 0, 0.5) gives -30, which becomes 330
        // degrees and a hue of about 0.917.
        if (degrees < 0) {
            degrees += 360.0f;
        }
        out.h = degrees / 360.0f;
    }
    return out;
}

HSBColor::Sector HSBColor::SectorOf(float hue) {
    const float turn = std::isfinite(hue) ? hue * 6.0f : 0.0f;
    const float whole = std::floor(turn);
    // The remainder is taken before the cast so that a large hue still fits an int. A hue of -0.25
    // gives turn -1.5 and whole -2, hence index 4 and along 0.5.
    int index = static_cast<int>(std::fmod(whole, 6.0f));
    if (index < 0) {
        index += 6;
    }
    return {index, turn - whole};
}

engine::Color HSBColor::HueShare(Sector sector, float saturation) {
    // Within a sector p is the lowest channel, q falls and t rises; sector 0 at 0.5 with full
    // saturation gives (1, 0.5, 0).
    const float f = sector.along;
    const float p = 1.0f - saturation;
    const float q = 1.0f - saturation * f;
    const float t = 1.0f - saturation * (1.0f - f);
    switch (sector.index) {
        case 0:
            return {1, t, p, 1};
        case 1:
            return {q, 1, p, 1};
        case 2:
            return {p, 1, t, 1};
        case 3:
            return {p, q, 1, 1};
        case 4:
            return {t, p, 1, 1};
        default:
            return {1, p, q, 1};
    }
}

engine::Color HSBColor::ToColor(HSBColor hsbColor) {
    const engine::Color share = HueShare(SectorOf(hsbColor.h), hsbColor.s);
    return {engine::Mathf::Clamp01(hsbColor.b * share.r),
            engine::Mathf::Clamp01(hsbColor.b * share.g),
            engine::Mathf::Clamp01(hsbColor.b * share.b), hsbColor.a};
}
