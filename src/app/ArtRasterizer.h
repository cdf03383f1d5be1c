#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/RgbaImage.h"
#include "engine/Math.h"

namespace app {

/// Turns vector art into pixels at whatever size it is shown, so art stays sharp on any screen.
///
/// The art is {"width", "height", "shapes": [...]} with shape coordinates in the picture's
/// pixels from its bottom-left corner, drawn in list order and stretched to the size asked for:
///   rect {x, y, w, h}, roundrect {x, y, w, h, r}, circle {cx, cy, r},
///   ring {cx, cy, r, width} (a stroke of that width centred on the circle of radius r),
///   polygon {points: [[x, y], ...]} (filled even-odd, so a concave outline is fine).
/// Stretched out of its proportions, a picture keeps the corners of its rounded rectangles
/// round, as a nine-sliced button does; circles and everything else stretch with it.
/// Each shape has a "color" ("#RRGGBB" or "#RRGGBBAA") or a "gradient" {from, to, direction}:
/// a vertical gradient runs from the bottom of the shape to its top, a horizontal one from its
/// left to its right, a radial one from its "centre" [x, y] (parts of the shape's box from its
/// left and bottom, default [0.5, 0.5]) out to its "radius" (a part of the box's larger side,
/// default 0.5) and stays "to" beyond. A "highlight" {color, reach} lays a sheen over the
/// shape's top, as light catches metal: the colour (its alpha the strength) at the top edge,
/// fading linearly to nothing at "reach" (a part of the shape's height, default 0.5) below it.
///
/// Edges are anti-aliased: every pixel row is sampled on kSubRows lines and along each line the
/// covered part of every pixel is exact. Curves are flattened with the portable sine and cosine
/// and colours mixed in plain arithmetic, so every build draws the same bytes.
class ArtRasterizer {
public:
    static constexpr int kSubRows = 16;
    /// The largest picture drawn, per side; beyond it a size is a mistake, not a screen.
    static constexpr int kMaxSide = 8192;

    /// Draws `art` over `width` x `height` pixels (transparent where no shape lies). Throws
    /// std::invalid_argument naming the shape and the reason when the art cannot be read, or
    /// when the size is not from 1 to kMaxSide.
    static RgbaImage Rasterize(const nlohmann::json& art, int width, int height);

    /// Reads every shape of `art` as Rasterize does, without drawing, and holds the art to the
    /// content limits (shapes, points, coordinates); throws engine::ContentError naming `file`,
    /// the shape and the reason when it could not be drawn.
    static void Check(const std::string& file, const nlohmann::json& art);

    /// "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument otherwise.
    static engine::Color ParseColor(const std::string& text);
};

}  // namespace app
