#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ArtRasterizer.h"

namespace {

using app::ArtRasterizer;
using app::RgbaImage;
using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

// The order of the shapes is the order of painting: later ones cover earlier ones.
json Art(double width, double height, json shapes) {
    return {{"width", width}, {"height", height}, {"shapes", std::move(shapes)}};
}

/// The covered area in pixels: the sum of the alphas.
double Area(const RgbaImage& image) {
    double sum = 0;
    // Alpha is the fourth byte of each pixel. A full pixel adds 1 and one with alpha 128 about a
    // half, so blended edges count with the share they cover.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        sum += image.pixels[i] / 255.0;
    }
    return sum;
}

// In a picture 8 high, the pixel between y = 1 and y = 2 of a shape is row 6 here.
int Alpha(const RgbaImage& image, int x, int yFromTop) {
    return image.At(x, yFromTop)[3];
}

TEST(ArtRasterizer, RectOnWholePixelsFillsExactlyThem) {
    const RgbaImage image = ArtRasterizer::Rasterize(
        Art(8, 8,
            {{{"type", "rect"}, {"x", 2}, {"y", 1}, {"w", 4}, {"h", 3}, {"color", "#FF8000"}}}),
        8, 8);
    // Goes over the pixels outside as well, so a shape that spills over by one row or column is
    // noticed.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // y = 1..4 from the bottom is rows 4..6 from the top.
            const bool inside = x >= 2 && x < 6 && y >= 4 && y < 7;
            ASSERT_EQ(Alpha(image, x, y), inside ? 255 : 0) << x << "," << y;
        }
    }
    const auto c = image.At(3, 5);
    EXPECT_EQ(c[0], 255);
    // 0x80 is 128: a middle value must come through unchanged, not just the extremes.
    EXPECT_EQ(c[1], 128);
    EXPECT_EQ(c[2], 0);
}

TEST(ArtRasterizer, EdgesBetweenPixelsAreBlended) {
    // Half of column 2 and a quarter of row 1 from the top are covered.
    const RgbaImage image = ArtRasterizer::Rasterize(Art(8, 8,
                                                         {{{"type", "rect"},
                                                           {"x", 2.5},
                                                           {"y", 0},
                                                           {"w", 3},
                                                           {"h", 6.25},
                                                           {"color", "#FFFFFF"}}}),
                                                     8, 8);
    // Half of 255 is 127.5, which may round either way, hence the tolerance of 1.
    EXPECT_NEAR(Alpha(image, 2, 4), 128, 1);
    EXPECT_EQ(Alpha(image, 3, 4), 255);
    // The right edge lies at 2.5 + 3 = 5.5, so column 5 is half covered too.
    EXPECT_NEAR(Alpha(image, 5, 4), 128, 1);
    // The top edge is 6.25 up, 1.75 down from the top of 8. Row 1 is covered by 0.25, and 255 *
    // 0.25 is about 64.
    EXPECT_NEAR(Alpha(image, 3, 1), 64, 1);
    EXPECT_EQ(Alpha(image, 3, 0), 0);
    // The colour of a partly covered pixel is still the shape's, only fainter.
    EXPECT_EQ(image.At(2, 4)[0], 255);
}

struct AreaCase {
    const char* name;
    json shape;
    double area;  // in the picture's pixels, at 1:1
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw contents.
void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.name;
}

class ShapeArea : public ::testing::TestWithParam<AreaCase> {};

// Drawn at 1x and 3x the picture's size, a shape covers its true area within a small part.
TEST_P(ShapeArea, MatchesTheShapesTrueAreaAtAnyScale) {
    for (int scale : {1, 3}) {
        const RgbaImage image =
            ArtRasterizer::Rasterize(Art(100, 100, {GetParam().shape}), 100 * scale, 100 * scale);
        // At 3x a shape covers nine times as many pixels, so the sum is divided by 9. The
        // tolerance is 0.5 percent: about 14 pixels for the circle of 2827.
        EXPECT_NEAR(Area(image) / (scale * scale), GetParam().area, GetParam().area * 0.005)
            << "at " << scale << "x";
    }
}

// The expected areas come from geometry. Rounding a corner of radius r removes r * r less a
// quarter circle, so four corners remove (4 - pi) * r * r: with r = 10 about 86 of 3200. The ring
// is the difference of two circles, pi * (1225 - 625), about 1885. The triangle has base and
// height 80, and the L leaves 3600 - 1600 = 2000.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeArea,
    ::testing::Values(
        AreaCase{"Circle",
                 {{"type", "circle"}, {"cx", 50}, {"cy", 50}, {"r", 30}, {"color", "#FFFFFF"}},
                 kPi * 30 * 30},
        // A stroke of 10 centred on r = 30: from 25 to 35.
        AreaCase{"Ring",
                 {{"type", "ring"},
                  {"cx", 50},
                  {"cy", 50},
                  {"r", 30},
                  {"width", 10},
                  {"color", "#FFFFFF"}},
                 kPi*(35 * 35 - 25 * 25)},
        AreaCase{"RoundRect",
                 {{"type", "roundrect"},
                  {"x", 10},
                  {"y", 20},
                  {"w", 80},
                  {"h", 40},
                  {"r", 10},
                  {"color", "#FFFFFF"}},
                 80 * 40 - (4 - kPi) * 10 * 10},
        AreaCase{
            "Triangle",
            {{"type", "polygon"}, {"points", {{10, 10}, {90, 10}, {50, 90}}}, {"color", "#FFFFFF"}},
            0.5 * 80 * 80},
        // An L: a 60 x 60 square without its 40 x 40 upper-right part.
        AreaCase{"ConcavePolygon",
                 {{"type", "polygon"},
                  {"points", {{10, 10}, {70, 10}, {70, 30}, {30, 30}, {30, 70}, {10, 70}}},
                  {"color", "#FFFFFF"}},
                 60 * 60 - 40 * 40}),
    [](const auto& info) { return std::string(info.param.name); });

// A matching area does not tell where the paint lies, so this looks at single points inside the
// shapes and in their gaps.
TEST(ArtRasterizer, RingAndConcavePolygonLeaveTheirHolesEmpty) {
    const RgbaImage ring = ArtRasterizer::Rasterize(Art(100, 100,
                                                        {{{"type", "ring"},
                                                          {"cx", 50},
                                                          {"cy", 50},
                                                          {"r", 30},
                                                          {"width", 10},
                                                          {"color", "#FFFFFF"}}}),
                                                    100, 100);
    EXPECT_EQ(Alpha(ring, 50, 50), 0);
    EXPECT_EQ(Alpha(ring, 80, 50), 255);  // on the stroke's centre line
    // Row 5 is about 44 units above the centre, past the ring's outer radius of 35.
    EXPECT_EQ(Alpha(ring, 50, 5), 0);

    const RgbaImage l = ArtRasterizer::Rasterize(
        Art(100, 100,
            {{{"type", "polygon"},
              {"points", {{10, 10}, {70, 10}, {70, 30}, {30, 30}, {30, 70}, {10, 70}}},
              {"color", "#FFFFFF"}}}),
        100, 100);
    EXPECT_EQ(Alpha(l, 50, 50), 0);  // the notch, (50, 50) from the bottom
    // In the upright arm of the L, x from 10 to 30.
    EXPECT_EQ(Alpha(l, 20, 50), 255);
    // Row 80 from the top is about y = 19 from the bottom, inside the foot of the L, which reaches
    // up to 30.
    EXPECT_EQ(Alpha(l, 50, 80), 255);
}

TEST(ArtRasterizer, StretchedPictureKeepsCornersRoundAndCirclesFollow) {
    const json art = Art(100, 100,
                         {{{"type", "roundrect"},
                           {"x", 0},
                           {"y", 0},
                           {"w", 100},
                           {"h", 100},
                           {"r", 20},
                           {"color", "#FFFFFF"}}});
    // Four times as wide: the corners keep a radius of 20 output pixels.
    const RgbaImage wide = ArtRasterizer::Rasterize(art, 400, 100);
    // Round corners of 20 remove about 343 pixels. Stretched with the picture to 80 x 20 they
    // would remove about 1373, far outside the tolerance of 20.
    EXPECT_NEAR(Area(wide), 400 * 100 - (4 - kPi) * 20 * 20, 20);
    EXPECT_EQ(Alpha(wide, 1, 1), 0);
    // Just past the corner's 20 pixels, so fully covered; a corner stretched to 80 pixels would
    // leave this point empty.
    EXPECT_EQ(Alpha(wide, 25, 1), 255);

    const RgbaImage ellipse = ArtRasterizer::Rasterize(
        Art(100, 100,
            {{{"type", "circle"}, {"cx", 50}, {"cy", 50}, {"r", 50}, {"color", "#FFFFFF"}}}),
        200, 100);
    // A circle does stretch: the half axes become 100 and 50, and the area pi * 100 * 50.
    EXPECT_NEAR(Area(ellipse), kPi * 100 * 50, kPi * 100 * 50 * 0.005);
}

TEST(ArtRasterizer, LaterShapesCoverEarlierOnesAndAlphaBlends) {
    const RgbaImage image = ArtRasterizer::Rasterize(
        Art(4, 4,
            {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 4}, {"h", 4}, {"color", "#0000FF"}},
             {{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 2}, {"h", 4}, {"color", "#FF0000"}},
             {{"type", "rect"}, {"x", 2}, {"y", 0}, {"w", 2}, {"h", 4}, {"color", "#FF000080"}}}),
        4, 4);
    const auto left = image.At(0, 0);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    const auto right = image.At(3, 0);
    // Alpha 0x80 is 128 / 255, about 0.502. Red becomes 255 * 0.502 = 128, and the blue beneath
    // keeps the remaining 127.
    EXPECT_NEAR(right[0], 128, 1);
    EXPECT_NEAR(right[2], 127, 1);
    // Half-transparent paint on an opaque ground leaves the pixel opaque.
    EXPECT_EQ(right[3], 255);

    const RgbaImage faint = ArtRasterizer::Rasterize(
        Art(2, 2,
            {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 2}, {"h", 2}, {"color", "#00FF0080"}}}),
        2, 2);
    EXPECT_EQ(faint.At(0, 0)[1], 255);  // straight alpha: the colour is kept whole
    EXPECT_EQ(faint.At(0, 0)[3], 128);
}

TEST(ArtRasterizer, GradientsRunBottomToTopAndLeftToRight) {
    const RgbaImage vertical = ArtRasterizer::Rasterize(
        Art(10, 100,
            {{{"type", "rect"},
              {"x", 0},
              {"y", 0},
              {"w", 10},
              {"h", 100},
              {"gradient", {{"from", "#000000"}, {"to", "#FF0000"}, {"direction", "vertical"}}}}}),
        10, 100);
    // Not exactly 0, since even the outermost row may lie a little way into the gradient.
    EXPECT_LT(vertical.At(5, 99)[0], 5);   // bottom row: "from"
    EXPECT_GT(vertical.At(5, 0)[0], 250);  // top row: "to"
    // Row 50 lies next to the middle, where red is about half of 255.
    EXPECT_NEAR(vertical.At(5, 50)[0], 128, 4);

    const RgbaImage horizontal = ArtRasterizer::Rasterize(
        Art(100, 10,
            {{{"type", "rect"},
              {"x", 0},
              {"y", 0},
              {"w", 100},
              {"h", 10},
              {"gradient",
               {{"from", "#0000FF"}, {"to", "#00FF00"}, {"direction", "horizontal"}}}}}),
        100, 10);
    // Blue fades out while green comes in, so both channels are checked at the left end.
    EXPECT_GT(horizontal.At(0, 5)[2], 250);
    EXPECT_LT(horizontal.At(0, 5)[1], 5);
    EXPECT_GT(horizontal.At(99, 5)[1], 250);
}

// Worked out by hand: a radial gradient's share is the distance from its centre over its
// radius (a part of the box's larger side), measured at the pixel's centre.
TEST(ArtRasterizer, RadialGradientRunsOutFromItsCentre) {
    const json rect = {{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 20}, {"h", 20}};
    json centred = rect;
    centred["gradient"] = {{"from", "#000000"}, {"to", "#FF0000"}, {"direction", "radial"}};
    const RgbaImage image = ArtRasterizer::Rasterize(Art(20, 20, {centred}), 20, 20);
    // (10.5, 10.5) lies 0.707 from (10, 10): 0.0707 of the 10 pixel radius, 18 of 255.
    EXPECT_EQ(image.At(10, 10)[0], 18);
    // (15.5, 10.5): 5.523 away, 0.5523 of the way: 141.
    EXPECT_EQ(image.At(15, 10)[0], 141);
    // A corner lies past the radius and keeps "to".
    EXPECT_EQ(image.At(0, 0)[0], 255);
    EXPECT_EQ(image.At(19, 19)[0], 255);

    // Moved to the bottom-left corner with the whole side as its radius: (0.5, 0.5) from the
    // bottom-left is 0.707 of 20 away, 9 of 255; the top-right pixel 27.58 away keeps "to".
    json corner = rect;
    corner["gradient"] = {{"from", "#000000"},
                          {"to", "#FF0000"},
                          {"direction", "radial"},
                          {"centre", {0, 0}},
                          {"radius", 1}};
    const RgbaImage moved = ArtRasterizer::Rasterize(Art(20, 20, {corner}), 20, 20);
    EXPECT_EQ(moved.At(0, 19)[0], 9);
    // (10.5, 9.5) from the bottom-left: 14.20 away, 181.
    EXPECT_EQ(moved.At(10, 10)[0], 181);
    EXPECT_EQ(moved.At(19, 0)[0], 255);
}

TEST(ArtRasterizer, HighlightFadesFromTheTopEdgeOverItsReach) {
    const RgbaImage image =
        ArtRasterizer::Rasterize(Art(10, 10,
                                     {{{"type", "rect"},
                                       {"x", 0},
                                       {"y", 0},
                                       {"w", 10},
                                       {"h", 10},
                                       {"color", "#000000"},
                                       {"highlight", {{"color", "#FFFFFF80"}, {"reach", 0.5}}}}}),
                                 10, 10);
    // The reach is 5 pixels; at a row's centre y the sheen is (1 - y / 5) x 128/255.
    EXPECT_EQ(image.At(3, 0)[0], 115);  // y 0.5: 0.9 x 0.502
    EXPECT_EQ(image.At(3, 2)[0], 64);   // y 2.5: 0.5 x 0.502
    EXPECT_EQ(image.At(3, 4)[0], 13);   // y 4.5: 0.1 x 0.502
    EXPECT_EQ(image.At(3, 5)[0], 0);    // past the reach
    EXPECT_EQ(image.At(3, 9)[0], 0);
    // The sheen lights the shape; it never makes it more opaque or reaches past its outline.
    EXPECT_EQ(image.At(3, 0)[3], 255);
    EXPECT_EQ(image.At(3, 0)[1], image.At(3, 0)[2]);
}

struct BadArt {
    const char* name;
    json art;
    const char* reason;  // a part of the message
};
void PrintTo(const BadArt& b, std::ostream* out) {
    *out << b.name;
}

class UnreadableArt : public ::testing::TestWithParam<BadArt> {};

TEST_P(UnreadableArt, IsRefusedWithTheShapeAndTheReason) {
    try {
        // Must throw std::invalid_argument. Any other exception passes the handler by and fails
        // the test, and a normal return reaches FAIL.
        ArtRasterizer::Rasterize(GetParam().art, 16, 16);
        FAIL() << "drawn";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, UnreadableArt,
    ::testing::Values(
        BadArt{"BadColour",
               Art(4, 4,
                   {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}, {"color", "red"}}}),
               "shape 0 (rect): \"color\": \"red\" is not #RRGGBB"},
        BadArt{"ShortColour",
               Art(4, 4, {{{"type", "circle"}, {"cx", 0}, {"cy", 0}, {"r", 1}, {"color", "#FFF"}}}),
               "shape 0 (circle)"},
        BadArt{"UnknownType", Art(4, 4, {{{"type", "star"}, {"color", "#FFFFFF"}}}),
               "shape 0 (star): unknown type"},
        BadArt{
            "MissingNumber",
            Art(4, 4,
                {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}, {"color", "#FFFFFF"}},
                 {{"type", "rect"}, {"x", 0}, {"w", 1}, {"h", 1}, {"color", "#FFFFFF"}}}),
            "shape 1 (rect): \"y\" must be a number"},
        BadArt{"NegativeRadius",
               Art(4, 4,
                   {{{"type", "circle"}, {"cx", 0}, {"cy", 0}, {"r", -1}, {"color", "#FFFFFF"}}}),
               "\"r\" may not be negative"},
        BadArt{
            "TwoPointPolygon",
            Art(4, 4, {{{"type", "polygon"}, {"points", {{0, 0}, {1, 1}}}, {"color", "#FFFFFF"}}}),
            "at least three"},
        BadArt{"NoPaint", Art(4, 4, {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}}}),
               "needs a \"color\" or a \"gradient\""},
        BadArt{"BadDirection",
               Art(4, 4,
                   {{{"type", "rect"},
                     {"x", 0},
                     {"y", 0},
                     {"w", 1},
                     {"h", 1},
                     {"gradient",
                      {{"from", "#000000"}, {"to", "#FFFFFF"}, {"direction", "diagonal"}}}}}),
               "direction"},
        BadArt{"RadialRadiusZero",
               Art(4, 4,
                   {{{"type", "circle"},
                     {"cx", 2},
                     {"cy", 2},
                     {"r", 1},
                     {"gradient",
                      {{"from", "#000000"},
                       {"to", "#FFFFFF"},
                       {"direction", "radial"},
                       {"radius", 0}}}}}),
               "shape 0 (circle): the gradient's \"radius\" must be above 0"},
        BadArt{"RadialCentreOutsideTheShape",
               Art(4, 4,
                   {{{"type", "circle"},
                     {"cx", 2},
                     {"cy", 2},
                     {"r", 1},
                     {"gradient",
                      {{"from", "#000000"},
                       {"to", "#FFFFFF"},
                       {"direction", "radial"},
                       {"centre", {0.5, 1.5}}}}}}),
               "the gradient's \"centre\" must be a number from 0 to 1"},
        BadArt{"HighlightWithoutColour",
               Art(4, 4,
                   {{{"type", "rect"},
                     {"x", 0},
                     {"y", 0},
                     {"w", 1},
                     {"h", 1},
                     {"color", "#000000"},
                     {"highlight", {{"reach", 0.3}}}}}),
               "shape 0 (rect): \"highlight\" needs a \"color\""},
        BadArt{"HighlightBadColour",
               Art(4, 4,
                   {{{"type", "rect"},
                     {"x", 0},
                     {"y", 0},
                     {"w", 1},
                     {"h", 1},
                     {"color", "#000000"},
                     {"highlight", {{"color", "white"}}}}}),
               "the highlight's \"color\""},
        BadArt{"NoWidth", json{{"height", 4}, {"shapes", json::array()}}, "\"width\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArtRasterizer, RefusesSizesOutsideItsRange) {
    const json art = Art(4, 4, json::array());
    // 0 and kMaxSide + 1 are the nearest sizes outside the range, one at each end.
    EXPECT_THROW(ArtRasterizer::Rasterize(art, 0, 4), std::invalid_argument);
    EXPECT_THROW(ArtRasterizer::Rasterize(art, 4, ArtRasterizer::kMaxSide + 1),
                 std::invalid_argument);
    // An empty list of shapes is allowed and still gives a whole picture: 3 x 2 pixels of 4 bytes,
    // 24 in all.
    EXPECT_EQ(ArtRasterizer::Rasterize(art, 3, 2).pixels.size(), 3u * 2 * 4);
}

// Shapes may reach far past the picture, further than pixels can be counted in an int and, once
// stretched to the output, further than a double can hold; what falls on the picture is drawn.
TEST(ArtRasterizer, ShapesReachingFarPastThePictureAreClippedToIt) {
    // As far as content may reach, 1e5 wide, 20 output pixels a unit: the right edge lies at
    // two million pixels, and only the picture's 40 are drawn.
    const RgbaImage wide = ArtRasterizer::Rasterize(
        Art(2, 6,
            {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1e5}, {"h", 3}, {"color", "#FF0000"}}}),
        40, 12);
    // The height is scaled by 12 / 6 = 2, so the rectangle's 3 units fill the lower 6 rows, 6 to
    // 11 from the top. Every third column is enough to find a break in the fill.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; x += 3) {
            ASSERT_EQ(Alpha(wide, x, y), y >= 6 ? 255 : 0) << x << "," << y;
        }
    }
    // The same kind of circle and rounded rectangle cover all.
    const json large[] = {
        {{"type", "circle"}, {"cx", 1}, {"cy", 1}, {"r", 1e5}, {"color", "#FF0000"}},
        {{"type", "roundrect"},
         {"x", -5e4},
         {"y", -5e4},
         {"w", 1e5},
         {"h", 1e5},
         {"r", 1e4},
         {"color", "#FF0000"}}};
    for (const json& shape : large) {
        // Adds the shape's JSON to a failure message, which would otherwise not tell which turn of
        // the loop failed.
        SCOPED_TRACE(shape.dump());
        const RgbaImage image = ArtRasterizer::Rasterize(Art(2, 2, {shape}), 24, 24);
        // No tolerance is needed: if all 576 pixels have alpha 255, the sum is made of whole ones.
        // The rounded corners lie tens of thousands of units away from the picture.
        EXPECT_DOUBLE_EQ(Area(image), 24.0 * 24);
    }
}

TEST(ArtRasterizer, ShapesFartherThanContentMayReachAreRefused) {
    // Past the limit a coordinate could only become a pixel number by overflowing.
    const json far[] = {
        {{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1.5e8}, {"h", 3}, {"color", "#FF0000"}},
        {{"type", "circle"}, {"cx", 1}, {"cy", 1}, {"r", 1e300}, {"color", "#FF0000"}},
        {{"type", "polygon"}, {"points", {{0, 0}, {2, 0}, {1, 1e308}}}, {"color", "#FF0000"}}};
    // The limit lies between 1e5, which is drawn in the test above, and 1.5e8, which is refused
    // here. At 12 output pixels a unit, 1e308 would pass the largest double, about 1.8e308.
    for (const json& shape : far) {
        SCOPED_TRACE(shape.dump());
        try {
            ArtRasterizer::Rasterize(Art(2, 2, {shape}), 24, 24);
            // Unlike FAIL this does not leave the test, so the remaining shapes are still tried.
            ADD_FAILURE() << "drawn";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("too far from the picture"), std::string::npos)
                << e.what();
        }
    }
}

// Every picture the designers ship draws, and draws something.
TEST(ArtRasterizer, EveryContentPictureDraws) {
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(PRANK_CONTENT_DIR) + "/art")) {
        // The walk also returns folders and other kinds of file; these are passed over.
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        const json art = json::parse(in);
        // A quarter of each side means a sixteenth of the pixels. Rounding up keeps a small
        // picture from reaching size 0, which is refused: a width of 3 gives 1.
        const int w = static_cast<int>(std::ceil(art["width"].get<double>() / 4));
        const int h = static_cast<int>(std::ceil(art["height"].get<double>() / 4));
        // Declared outside the macro, because the area check after it still needs the image.
        RgbaImage image;
        ASSERT_NO_THROW(image = ArtRasterizer::Rasterize(art, w, h));
        // At least a twentieth of the picture must be covered, so one that draws without an error
        // but stays almost blank fails.
        EXPECT_GT(Area(image), 0.05 * w * h);
        ++pictures;
    }
    // With hardly any pictures in the folder the loop would pass without having checked much.
    EXPECT_GT(pictures, 20);
}

}  // namespace
