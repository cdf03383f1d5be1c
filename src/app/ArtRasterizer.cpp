#include "app/ArtRasterizer.h"

#include "engine/ContentError.h"
#include "engine/ContentLimits.h"
#include "engine/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

constexpr double kPi = 3.14159265358979323846;
// How far a flattened curve may stray from the true one, in output pixels: well under what
// the anti-aliasing can show.
constexpr double kCurveTolerance = 0.05;

struct Point {
    double x = 0;
    double y = 0;
};
using Contour = std::vector<Point>;

struct Paint {
    enum class Kind { Flat, Vertical, Horizontal, Radial };
    Kind kind = Kind::Flat;
    engine::Color from;
    engine::Color to;
    // A radial gradient's centre, as parts of the shape's box from its left and its bottom, and
    // its radius as a part of the box's larger side.
    double centreX = 0.5;
    double centreY = 0.5;
    double radius = 0.5;
    // A sheen over the shape's top: this colour at the top edge, fading to nothing at `reach`
    // (a part of the shape's height) below it.
    bool highlighted = false;
    engine::Color highlight;
    double reach = 0.5;
};

/// A shape made ready to fill: its outlines in output pixels (y down) and the box a gradient
/// spans.
struct Outline {
    // Closed implicitly: the last point joins the first, so the start is not repeated. Together
    // they are filled even-odd, which lets one contour cut a hole in another.
    std::vector<Contour> contours;
    Paint paint;
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

/// From the picture's coordinates (y up) to the output's pixels (y down).
struct Mapping {
    double sx = 1;
    double sy = 1;
    double artHeight = 0;
    // Flips and scales in one step. Art 100 units high drawn 200 pixels high has sy = 2, so y =
    // 100 lands on row 0 and y = 0 on row 200.
    Point operator()(double x, double y) const { return {x * sx, (artHeight - y) * sy}; }
};

class ShapeReader {
public:
    ShapeReader(const nlohmann::json& shape, std::size_t index) : shape_(shape) {
        where_ = "shape " + std::to_string(index);
        // The constructor also sees entries that are not objects or lack a type, so the type is
        // added to the message prefix only when it can be read.
        if (shape.is_object() && shape.contains("type") && shape["type"].is_string()) {
            where_ += " (" + shape["type"].get<std::string>() + ")";
        }
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw std::invalid_argument(where_ + ": " + reason);
    }

    double Number(const char* key) const {
        // The presence test must come first: indexing a const JSON object with a missing key is
        // undefined. A shape that is not an object contains no key and fails here too.
        if (!shape_.contains(key) || !shape_[key].is_number()) {
            Fail(std::string("\"") + key + "\" must be a number");
        }
        const double v = shape_[key].get<double>();
        if (!std::isfinite(v)) {
            Fail(std::string("\"") + key + "\" must be finite");
        }
        // Holds for both signs and a value equal to the limit passes. Widths and radii are read
        // through here as well, so they share the bound.
        if (std::fabs(v) > engine::limits::kFarthestCoordinate) {
            Fail(std::string("\"") + key + "\" lies too far from the picture");
        }
        return v;
    }

    double NonNegative(const char* key) const {
        const double v = Number(key);
        if (v < 0) {
            Fail(std::string("\"") + key + "\" may not be negative");
        }
        return v;
    }

    // Rewraps the parser's exception with the shape and field it came from. Fail never returns, so
    // the failing paths need no value.
    engine::Color Color(const nlohmann::json& value, const char* what) const {
        if (!value.is_string()) {
            Fail(std::string(what) + " must be a colour text");
        }
        try {
            return ArtRasterizer::ParseColor(value.get<std::string>());
        } catch (const std::invalid_argument& e) {
            Fail(std::string(what) + ": " + e.what());
        }
    }

    Paint ReadPaint() const {
        Paint paint;
        if (shape_.contains("gradient")) {
            const nlohmann::json& g = shape_["gradient"];
            if (!g.is_object() || !g.contains("from") || !g.contains("to")) {
                Fail("\"gradient\" needs \"from\" and \"to\"");
            }
            paint.from = Color(g["from"], "the gradient's \"from\"");
            paint.to = Color(g["to"], "the gradient's \"to\"");
            const std::string direction =
                g.contains("direction") && g["direction"].is_string() ? g["direction"] : "vertical";
            if (direction == "vertical") {
                paint.kind = Paint::Kind::Vertical;
            } else if (direction == "horizontal") {
                paint.kind = Paint::Kind::Horizontal;
            } else if (direction == "radial") {
                paint.kind = Paint::Kind::Radial;
                if (g.contains("centre")) {
                    const nlohmann::json& c = g["centre"];
                    if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number()) {
                        Fail("the gradient's \"centre\" must be [x, y]");
                    }
                    paint.centreX = Fraction(c[0], "the gradient's \"centre\"");
                    paint.centreY = Fraction(c[1], "the gradient's \"centre\"");
                }
                if (g.contains("radius")) {
                    paint.radius = Fraction(g["radius"], "the gradient's \"radius\"");
                    if (!(paint.radius > 0)) {
                        Fail("the gradient's \"radius\" must be above 0");
                    }
                }
            } else {
                Fail(
                    "the gradient's direction must be \"vertical\", \"horizontal\" or "
                    "\"radial\"");
            }
        } else {
            if (!shape_.contains("color")) {
                Fail("needs a \"color\" or a \"gradient\"");
            }
            paint.from = paint.to = Color(shape_["color"], "\"color\"");
        }
        if (shape_.contains("highlight")) {
            const nlohmann::json& h = shape_["highlight"];
            if (!h.is_object() || !h.contains("color")) {
                Fail("\"highlight\" needs a \"color\"");
            }
            paint.highlighted = true;
            paint.highlight = Color(h["color"], "the highlight's \"color\"");
            if (h.contains("reach")) {
                paint.reach = Fraction(h["reach"], "the highlight's \"reach\"");
                if (!(paint.reach > 0)) {
                    Fail("the highlight's \"reach\" must be above 0");
                }
            }
        }
        return paint;
    }

    /// A part of a shape's box: a number from 0 to 1.
    double Fraction(const nlohmann::json& value, const char* what) const {
        if (!value.is_number() || !(value.get<double>() >= 0) || value.get<double>() > 1) {
            Fail(std::string(what) + " must be a number from 0 to 1");
        }
        return value.get<double>();
    }

    const nlohmann::json& json() const { return shape_; }

private:
    const nlohmann::json& shape_;
    std::string where_;
};

/// The widest angle a straight piece of an arc of `radius` output pixels may span and stay
/// within kCurveTolerance of it. Exactly 2 acos(1 - x) for x = tolerance / radius; its series
/// is 2 sqrt(2x) (1 + x / 12 + ...), so 2 sqrt(2x) is a little smaller and errs on the safe
/// side, and a square root gives the same bits in every build where acos need not.
double MostBend(double radius) {
    return 2 * std::sqrt(2 * kCurveTolerance / radius);
}

/// How many straight pieces an arc of `angle` radians takes at `step` radians each, from 1 to
/// `most`. An arc so large that no step a double can tell from nothing bends it (step 0) takes
/// the most.
int Segments(double angle, double step, int most) {
    // Written as a negated comparison so that a step that is not a number also takes this branch.
    if (!(step > 0)) {
        return most;
    }
    // A full circle at a step of pi / 4 takes 8 pieces. The clamp happens while the value is still
    // a double, because a huge quotient would not fit an int.
    return static_cast<int>(std::clamp(std::ceil(angle / step), 1.0, static_cast<double>(most)));
}

/// Points on an elliptical arc (a circle of the picture stretched to the output), angles in
/// radians counter-clockwise in the picture, the end included.
void AppendArc(Contour& out, const Mapping& map, double cx, double cy, double r, double from,
               double to) {
    const double radius = r * std::max(map.sx, map.sy);
    double step = kPi / 4;
    if (radius > kCurveTolerance) {
        step = std::min(step, MostBend(radius));
    }
    const int segments = Segments(std::fabs(to - from), step, 4096);
    for (int i = 0; i <= segments; ++i) {
        const double a = from + (to - from) * i / segments;
        out.push_back(map(cx + r * engine::portable::Cos(a), cy + r * engine::portable::Sin(a)));
    }
}

Contour Circle(const Mapping& map, double cx, double cy, double r) {
    Contour c;
    AppendArc(c, map, cx, cy, r, 0, 2 * kPi);
    c.pop_back();  // the end point repeats the start
    return c;
}

/// Corner arcs on a picture stretched out of its proportions stay round, as a nine-sliced
/// button's do: their radius follows the lesser of the two stretches.
void AppendCorner(Contour& out, const Point& centre, double radius, double from, double to) {
    double step = kPi / 8;
    if (radius > kCurveTolerance) {
        step = std::min(step, MostBend(radius));
    }
    const int segments = Segments(to - from, step, 1024);
    for (int i = 0; i <= segments; ++i) {
        const double a = from + (to - from) * i / segments;
        out.push_back({centre.x + radius * engine::portable::Cos(a),
                       centre.y - radius * engine::portable::Sin(a)});
    }
}

Contour RoundRect(const Mapping& map, double x, double y, double w, double h, double r) {
    // The radius cannot exceed half the shorter side: a 40 x 20 box asking for 15 gets 10, which
    // makes its short ends half circles. The callers' sizes must not be negative, since clamp
    // needs its upper bound to be no less than its lower; ReadShape reads them through
    // NonNegative.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        return {map(x, y), map(x + w, y), map(x + w, y + h), map(x, y + h)};
    }
    // In output pixels: the same radius both ways, however the picture is stretched.
    const double radius = r * std::min(map.sx, map.sy);
    // Converts the pixel radius back to picture units on each axis, so the arc centres land
    // exactly one radius inside the edges. With sx = 2, sy = 1 and r = 10 the radius is 10 pixels,
    // rx is 5 and ry is 10.
    const double rx = radius / map.sx;
    const double ry = radius / map.sy;
    Contour c;
    // Corners go counter-clockwise from the bottom right. No points are added for the straight
    // sides: they arise from joining the end of one arc to the start of the next, so this order
    // matters.
    AppendCorner(c, map(x + w - rx, y + ry), radius, -kPi / 2, 0);
    AppendCorner(c, map(x + w - rx, y + h - ry), radius, 0, kPi / 2);
    AppendCorner(c, map(x + rx, y + h - ry), radius, kPi / 2, kPi);
    AppendCorner(c, map(x + rx, y + ry), radius, kPi, 3 * kPi / 2);
    return c;
}

// Checks and flattens one shape, throwing std::invalid_argument at the first problem. Whether a
// shape is accepted does not depend on the mapping, which is what lets Check call this with a
// stand-alone scale.
Outline ReadShape(const nlohmann::json& json, std::size_t index, const Mapping& map) {
    ShapeReader shape(json, index);
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        shape.Fail("needs a \"type\"");
    }
    const std::string type = json["type"];
    Outline out;
    // The gradient's box, in the picture's coordinates.
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    if (type == "rect" || type == "roundrect") {
        const double x = shape.Number("x");
        const double y = shape.Number("y");
        const double w = shape.NonNegative("w");
        const double h = shape.NonNegative("h");
        const double r = type == "roundrect" ? shape.NonNegative("r") : 0;
        out.contours.push_back(RoundRect(map, x, y, w, h, r));
        x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    } else if (type == "circle" || type == "ring") {
        const double cx = shape.Number("cx");
        const double cy = shape.Number("cy");
        double r = shape.NonNegative("r");
        if (type == "ring") {
            // The stroke is centred on the given radius: r = 10 with width 4 gives circles of 8
            // and 12. If the stroke reaches the centre, no inner circle is added and the ring
            // becomes a full disc. The gradient's box uses the outer radius.
            const double half = shape.NonNegative("width") / 2;
            const double inner = r - half;
            r += half;
            if (inner > 0) {
                // Filled even-odd, the inner circle cuts the hole.
                out.contours.push_back(Circle(map, cx, cy, inner));
            }
        }
        out.contours.push_back(Circle(map, cx, cy, r));
        x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
    } else if (type == "polygon") {
        if (!json.contains("points") || !json["points"].is_array() || json["points"].size() < 3) {
            shape.Fail("\"points\" must list at least three [x, y] points");
        }
        if (json["points"].size() > engine::limits::kMostPoints) {
            shape.Fail("more than " + std::to_string(engine::limits::kMostPoints) + " points");
        }
        Contour c;
        // Starting from the infinities lets the first point set all four bounds, wherever it lies.
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
        for (const nlohmann::json& p : json["points"]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                shape.Fail("every point must be [x, y]");
            }
            const double px = p[0].get<double>();
            const double py = p[1].get<double>();
            if (!std::isfinite(px) || !std::isfinite(py)) {
                shape.Fail("points must be finite");
            }
            if (std::fabs(px) > engine::limits::kFarthestCoordinate ||
                std::fabs(py) > engine::limits::kFarthestCoordinate) {
                shape.Fail("a point lies too far from the picture");
            }
            c.push_back(map(px, py));
            x0 = std::min(x0, px), x1 = std::max(x1, px);
            y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
        out.contours.push_back(std::move(c));
    } else {
        shape.Fail("unknown type \"" + type + "\"");
    }
    out.paint = shape.ReadPaint();
    const Point a = map(x0, y1);  // top-left in the output
    const Point b = map(x1, y0);
    // The picture's upper edge y1 maps to the smaller output y, so each minimum stays at or below
    // its maximum, as the gradient's spans expect.
    out.minX = a.x, out.minY = a.y, out.maxX = b.x, out.maxY = b.y;
    return out;
}

// One side of a contour, always stored running down the output whichever way it was drawn. It
// meets a sample line y at xAtTop + (y - top) * slope.
struct Edge {
    double top = 0;     // smaller y
    double bottom = 0;  // larger y
    double xAtTop = 0;
    double slope = 0;  // dx / dy
};

/// Premultiplied RGBA in floats while shapes pile up, so edges blend without rounding steps.
class Canvas {
public:
    // The row buffers are longer than a row because a span may end exactly at the right border.
    // PaintRow reads up to index width and clears one entry further, so width + 1 and width + 2
    // entries are needed.
    Canvas(int width, int height)
        : width_(width),
          height_(height),
          colour_(static_cast<std::size_t>(width) * height * 4, 0.0f),
          partial_(width + 1, 0.0),
          runs_(width + 2, 0.0) {}

    // Scanline fill. The sides are sorted by their top, several sample lines are taken through
    // each pixel row, and the crossings on each line are paired into spans. AddSpan gathers the
    // coverage of one row, which PaintRow then blends and clears.
    void Fill(const Outline& shape) {
        std::vector<Edge> edges;
        double top = INFINITY;
        double bottom = -INFINITY;
        double left = INFINITY;
        double right = -INFINITY;
        for (const Contour& c : shape.contours) {
            for (std::size_t i = 0; i < c.size(); ++i) {
                const Point p = c[i];
                const Point q = c[(i + 1) % c.size()];
                left = std::min(left, p.x), right = std::max(right, p.x);
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                if (p.y == q.y) {
                    continue;  // a level edge never crosses a sample line
                }
                // Orders the ends from top to bottom. Level sides have been skipped, so the slope
                // never divides by zero.
                const Point& hi = p.y < q.y ? p : q;
                const Point& lo = p.y < q.y ? q : p;
                edges.push_back({hi.y, lo.y, hi.x, (lo.x - hi.x) / (lo.y - hi.y)});
            }
        }
        if (edges.empty()) {
            return;
        }
        std::sort(edges.begin(), edges.end(),
                  [](const Edge& a, const Edge& b) { return a.top < b.top; });
        // Clipped to the canvas before they become pixel numbers: a shape may reach far past
        // the picture, further than an int can count.
        const int firstRow = Pixel(std::floor(top), height_);
        // Rounded down at the start and up at the end, with the end excluded, so partly covered
        // pixels are included: a shape from 2.3 to 5.1 takes rows 2 to 5.
        const int endRow = Pixel(std::ceil(bottom), height_);
        const int firstCol = Pixel(std::floor(left), width_);
        const int endCol = Pixel(std::ceil(right), width_);
        if (firstRow >= endRow || firstCol >= endCol) {
            return;
        }

        // Points into "edges", which must not grow from here on, or these pointers would dangle.
        std::vector<const Edge*> active;
        std::vector<double> crossings;
        std::size_t next = 0;
        const double weight = 1.0 / ArtRasterizer::kSubRows;
        for (int row = firstRow; row < endRow; ++row) {
            for (int s = 0; s < ArtRasterizer::kSubRows; ++s) {
                // Samples lie in the middle of their sub-rows; with four of them, row 0 would be
                // sampled at 0.125, 0.375, 0.625 and 0.875.
                const double y = row + (s + 0.5) * weight;
                while (next < edges.size() && edges[next].top <= y) {
                    active.push_back(&edges[next++]);
                }
                // A side counts from its top up to but not including its bottom. Two sides that
                // meet at a corner on the sample line are therefore not both counted when one
                // continues the other, which keeps the crossings in pairs.
                std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
                crossings.clear();
                for (const Edge* e : active) {
                    if (e->top <= y) {
                        crossings.push_back(e->xAtTop + (y - e->top) * e->slope);
                    }
                }
                std::sort(crossings.begin(), crossings.end());
                // Even-odd rule: crossings at 2, 5, 8 and 11 fill 2 to 5 and 8 to 11 and leave the
                // gap between them open, as in a ring.
                for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                    AddSpan(crossings[i], crossings[i + 1], weight);
                }
            }
            PaintRow(row, firstCol, endCol, shape);
        }
    }

    RgbaImage Finish() const {
        RgbaImage image;
        image.width = width_;
        image.height = height_;
        image.pixels.resize(colour_.size());
        for (std::size_t i = 0; i < colour_.size(); i += 4) {
            const float a = colour_[i + 3];
            for (int k = 0; k < 3; ++k) {
                // Divides the alpha back out, since the image holds straight colours. Where
                // nothing was painted the alpha is 0 and the colour is set to black to avoid
                // dividing by it.
                const float straight = a > 0 ? colour_[i + k] / a : 0;
                image.pixels[i + k] = ToByte(straight);
            }
            image.pixels[i + 3] = ToByte(a);
        }
        return image;
    }

private:
    static int Pixel(double v, int size) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size)));
    }

    static std::uint8_t ToByte(float v) {
        // Rounds to the nearest byte, so 0.5 becomes 128, and clamps first so that slight
        // overshoot from blending cannot wrap around.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }

    /// Adds `weight` times the covered part of each pixel between xa and xb on one sample line.
    void AddSpan(double xa, double xb, double weight) {
        // A span wholly outside the canvas collapses to zero length here and is dropped by the
        // next test.
        xa = std::clamp(xa, 0.0, static_cast<double>(width_));
        xb = std::clamp(xb, 0.0, static_cast<double>(width_));
        if (!(xa < xb)) {
            return;  // empty, or no number at all where a shape's edge ran off to infinity
        }
        const int ia = static_cast<int>(xa);
        const int ib = static_cast<int>(xb);
        if (ia == ib) {
            partial_[ia] += (xb - xa) * weight;
            return;
        }
        // From 2.25 to 5.5, pixel 2 gets 0.75 of the weight, pixels 3 and 4 a full weight through
        // the run, and pixel 5 gets 0.5, together the span's 3.25. If the ends lie in neighbouring
        // pixels, the two run entries cancel out.
        partial_[ia] += (ia + 1 - xa) * weight;
        // The whole pixels between are counted once as a run, not one by one.
        runs_[ia + 1] += weight;
        runs_[ib] -= weight;
        // A span ending on the right border has ib equal to the width, where there is no pixel
        // left to cover.
        if (ib < width_) {
            partial_[ib] += (xb - ib) * weight;
        }
    }

    void PaintRow(int row, int firstCol, int endCol, const Outline& shape) {
        double run = 0;
        // Goes one step past the last pixel so that the entries a span left at endCol are cleared
        // as well; otherwise they would leak into the next row.
        for (int x = firstCol; x <= endCol; ++x) {
            run += runs_[x];
            // Spans on one sample line do not overlap, so the sum passes 1 only through rounding.
            const double coverage = std::min(1.0, run + partial_[x]);
            runs_[x] = 0;
            partial_[x] = 0;
            if (x == endCol || coverage <= 1e-9) {
                continue;
            }
            const engine::Color c = ColourAt(shape, x + 0.5, row + 0.5);
            const float a = static_cast<float>(c.a * coverage);
            float* dst = &colour_[(static_cast<std::size_t>(row) * width_ + x) * 4];
            // Source-over blending with premultiplied colours: at a = 0.5 half of what lies below
            // remains. Painting order therefore matters.
            dst[0] = c.r * a + dst[0] * (1 - a);
            dst[1] = c.g * a + dst[1] * (1 - a);
            dst[2] = c.b * a + dst[2] * (1 - a);
            dst[3] = a + dst[3] * (1 - a);
        }
        runs_[endCol + 1] = 0;
    }

    static engine::Color ColourAt(const Outline& shape, double x, double y) {
        const Paint& p = shape.paint;
        const double width = shape.maxX - shape.minX;
        const double height = shape.maxY - shape.minY;
        double t = 0;
        if (p.kind == Paint::Kind::Vertical) {
            t = height > 0 ? (shape.maxY - y) / height : 0;
        } else if (p.kind == Paint::Kind::Horizontal) {
            t = width > 0 ? (x - shape.minX) / width : 0;
        } else if (p.kind == Paint::Kind::Radial) {
            // sqrt is exact to the last bit everywhere, so every build draws the same bytes.
            const double reach = p.radius * std::max(width, height);
            const double dx = x - (shape.minX + p.centreX * width);
            const double dy = y - (shape.maxY - p.centreY * height);
            t = reach > 0 ? std::sqrt(dx * dx + dy * dy) / reach : 0;
        }
        engine::Color c = p.from;
        if (p.kind != Paint::Kind::Flat) {
            c = Mix(p.from, p.to, static_cast<float>(std::clamp(t, 0.0, 1.0)));
        }
        if (p.highlighted && height > 0) {
            const double below = (y - shape.minY) / (p.reach * height);
            if (below < 1) {
                const float share = static_cast<float>((1 - std::max(0.0, below)) * p.highlight.a);
                c = {engine::Mathf::LerpUnclamped(c.r, p.highlight.r, share),
                     engine::Mathf::LerpUnclamped(c.g, p.highlight.g, share),
                     engine::Mathf::LerpUnclamped(c.b, p.highlight.b, share), c.a};
            }
        }
        return c;
    }

    static engine::Color Mix(const engine::Color& a, const engine::Color& b, float f) {
        return {
            engine::Mathf::LerpUnclamped(a.r, b.r, f), engine::Mathf::LerpUnclamped(a.g, b.g, f),
            engine::Mathf::LerpUnclamped(a.b, b.b, f), engine::Mathf::LerpUnclamped(a.a, b.a, f)};
    }

    int width_;
    int height_;
    std::vector<float> colour_;
    std::vector<double> partial_;  // covered parts of pixels an edge passes through
    std::vector<double> runs_;     // differences: +weight where a run of whole pixels starts
};

double PictureSide(const nlohmann::json& art, const char* key) {
    // The negated comparison also rejects a value that is not a number. Rasterize divides by both
    // sides, so zero must not get through.
    if (!art.contains(key) || !art[key].is_number() || !(art[key].get<double>() > 0) ||
        !std::isfinite(art[key].get<double>())) {
        throw std::invalid_argument(std::string("the art's \"") + key +
                                    "\" must be a positive number");
    }
    return art[key].get<double>();
}

}  // namespace

// "#FF8000" gives 1, about 0.502 and 0, with alpha 1 because none was written. All digits are
// checked before any conversion, so stoi cannot fail on them.
engine::Color ArtRasterizer::ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        throw std::invalid_argument("\"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    }
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

// Paints the shapes in list order, so later ones cover earlier ones. Art without "shapes" gives a
// fully transparent image, while a bad shape throws and no image is returned.
RgbaImage ArtRasterizer::Rasterize(const nlohmann::json& art, int width, int height) {
    // Checked before the canvas is made, since its buffers are sized from these numbers.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument("cannot draw art at " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels");
    }
    if (!art.is_object()) {
        throw std::invalid_argument("vector art must be a JSON object");
    }
    const double artWidth = PictureSide(art, "width");
    const double artHeight = PictureSide(art, "height");
    // Each axis is scaled on its own, so the picture fills the output even if that changes its
    // proportions: 50 x 100 art drawn at 100 x 100 gets sx = 2 and sy = 1.
    const Mapping map{width / artWidth, height / artHeight, artHeight};
    Canvas canvas(width, height);
    if (art.contains("shapes")) {
        if (!art["shapes"].is_array()) {
            throw std::invalid_argument("\"shapes\" must be a list");
        }
        for (std::size_t i = 0; i < art["shapes"].size(); ++i) {
            canvas.Fill(ReadShape(art["shapes"][i], i, map));
        }
    }
    return canvas.Finish();
}

void ArtRasterizer::Check(const std::string& file, const nlohmann::json& art) {
    if (!art.is_object()) {
        throw engine::ContentError(file, "", "vector art must be a JSON object");
    }
    if (!art.contains("shapes")) {
        return;
    }
    const nlohmann::json& shapes = art["shapes"];
    if (!shapes.is_array()) {
        throw engine::ContentError(file, "/shapes", "expected a list of shapes");
    }
    if (shapes.size() > engine::limits::kMostShapes) {
        throw engine::ContentError(
            file, "/shapes",
            "more than " + std::to_string(engine::limits::kMostShapes) + " shapes");
    }
    const Mapping asDrawn{1, 1, 0};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        try {
            ReadShape(shapes[i], i, asDrawn);
        } catch (const std::invalid_argument& e) {
            throw engine::ContentError(file, "/shapes/" + std::to_string(i), e.what());
        }
    }
}

}  // namespace app
