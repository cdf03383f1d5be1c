#pragma once

#include <vector>

#include "colorpicker/HSBColor.h"
#include "engine/Color32.h"
#include "engine/Math.h"

/// The square of every saturation and brightness of one hue: pixel (i, j), at i + j * size, is
/// HSBColor::ToColor(HSBColor(hue, i / (size - 1), j / (size - 1), alpha)), so saturation grows
/// from left to right and brightness from bottom to top, and the top-right pixel is the pure
/// hue. It runs on every frame of a hue drag, so it works row by row: the hue's share of each
/// channel is worked out once per column and the brightness once per row, and each pixel is
/// then one multiply per channel, the same multiply ToColor does, so the colours are the same
/// to the last bit.
class HSBSquare {
public:
    /// Fills `colours` (resized to size x size; its memory is reused when big enough) from the
    /// hue and alpha of `hueAndAlpha`; its saturation and brightness are not used. With
    /// `pixels` (size x size of them) each colour also goes there as Color32::FromColor gives
    /// it, row by row while the row is at hand. A size below 2 makes a square of the single
    /// pixel of saturation and brightness 0.
    static void Fill(const HSBColor& hueAndAlpha, int size, std::vector<engine::Color>& colours,
                     engine::Color32* pixels = nullptr);
};
