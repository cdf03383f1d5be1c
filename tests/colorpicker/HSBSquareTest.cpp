/*
 * Compares the quick filling of a saturation and brightness square with a plain conversion of each
 * pixel, bit for bit, over several hues. Further tests check the bytes that reach a texture, the
 * direction of both axes and the reuse of a buffer of another size.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <cstring>
#include <ostream>
#include <vector>

#include "colorpicker/HSBColor.h"
#include "colorpicker/HSBSquare.h"
#include "engine/Color32.h"
#include "engine/Texture.h"
#include "support/CaseNames.h"

/// Names a key in a failing case's message.
inline void PrintTo(const HSBColor& c, std::ostream* out) {
    *out << "HSB(" << c.h << ", " << c.s << ", " << c.b << ", " << c.a << ")";
}

namespace {

using engine::Color;

constexpr int kSize = 256;

// Stricter than comparing floats with ==: 0 and -0 differ here, while two identical not-a-number
// patterns match.
bool SameBits(const Color& x, const Color& y) {
    return std::memcmp(&x, &y, sizeof(Color)) == 0;
}

/// The square the plain way: one conversion per pixel.
std::vector<Color> Reference(HSBColor key, int size) {
    // Row by row: i runs along saturation, j along brightness, and a pixel sits at i + j * size.
    std::vector<Color> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            // Dividing by size - 1 makes the last column and row reach exactly 1. The size has to
            // be at least 2, or this is 0 / 0.
            const float s = static_cast<float>(i) / static_cast<float>(size - 1);
            const float b = static_cast<float>(j) / static_cast<float>(size - 1);
            // Only the hue and alpha of the key count; its saturation and brightness are replaced
            // by the pixel's own.
            out[static_cast<std::size_t>(i + j * size)] = HSBColor::ToColor({key.h, s, b, key.a});
        }
    }
    return out;
}

class Square : public ::testing::TestWithParam<HSBColor> {};

// Sector edges, the top of the wheel, a wrapped hue and an alpha below one.
INSTANTIATE_TEST_SUITE_P(Hues, Square,
                         ::testing::Values(HSBColor{0, 1, 1, 1}, HSBColor{1.0f / 6, 1, 1, 1},
                                           HSBColor{0.37f, 1, 1, 1}, HSBColor{0.5f, 1, 1, 1},
                                           HSBColor{0.8333f, 0.2f, 0.3f, 1},
                                           HSBColor{0.99999f, 1, 1, 1}, HSBColor{1, 1, 1, 1},
                                           HSBColor{0.61f, 1, 1, 0.4f}),
                         [](const ::testing::TestParamInfo<HSBColor>& info) {
                             std::ostringstream text;
                             // Names within a suite must be unique. The stream's default six
                             // digits keep 0.99999 apart from 1.
                             text << "hue " << info.param.h << " saturation " << info.param.s
                                  << " brightness " << info.param.b << " alpha " << info.param.a;
                             // GoogleTest expects names of letters, digits and underscores, so the
                             // spaces and points cannot stay.
                             return TestNameOf(text.str());
                         });

TEST_P(Square, EveryPixelHasTheBitsOfItsOwnConversion) {
    std::vector<Color> fast;
    HSBSquare::Fill(GetParam(), kSize, fast);
    const std::vector<Color> plain = Reference(GetParam(), kSize);
    // The loop indexes both buffers by the length of one, so it must not run if they differ.
    ASSERT_EQ(fast.size(), plain.size());
    int differing = 0;
    for (std::size_t k = 0; k < plain.size(); ++k) {
        // The count rises only for a pixel that differs, since && stops early otherwise. The first
        // three are described and the rest just counted, or a bad hue could print 65,536 messages.
        if (!SameBits(fast[k], plain[k]) && ++differing <= 3) {
            ADD_FAILURE() << "pixel " << k % kSize << ", " << k / kSize << ": (" << fast[k].r
                          << ", " << fast[k].g << ", " << fast[k].b << ", " << fast[k].a
                          << ") instead of (" << plain[k].r << ", " << plain[k].g << ", "
                          << plain[k].b << ", " << plain[k].a << ")";
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_P(Square, TheTextureHoldsEachColourAsItsRoundedBytes) {
    std::vector<Color> colours;
    HSBSquare::Fill(GetParam(), kSize, colours);
    engine::Texture texture(kSize, kSize, true);
    texture.SetPixels(colours);
    int differing = 0;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        // Adds one for each pixel whose stored bytes differ from its rounded colour, so a failure
        // gives a single total.
        differing += texture.pixels()[k] == engine::Color32::FromColor(colours[k]) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

TEST(Square, SaturationGrowsRightwardsAndBrightnessUpwards) {
    std::vector<Color> colours;
    // The key's saturation and brightness are 0, yet the top right must still be pure green: they
    // have no effect on the square.
    HSBSquare::Fill({1.0f / 3, 0, 0, 1}, kSize, colours);
    const auto at = [&](int x, int y) { return colours[static_cast<std::size_t>(x + y * kSize)]; };
    EXPECT_EQ(at(255, 255), (Color{0, 1, 0, 1}));  // the pure hue, top right
    EXPECT_EQ(at(0, 255), (Color{1, 1, 1, 1}));    // white, top left
    EXPECT_EQ(at(0, 0), (Color{0, 0, 0, 1}));      // black along the bottom
    EXPECT_EQ(at(200, 0), (Color{0, 0, 0, 1}));
    // Row 51 has brightness 51 / 255 = 0.2, and column 0 has no saturation, so the three channels
    // are equal.
    const Color midLeft = at(0, 51);  // greys up the left edge
    EXPECT_FLOAT_EQ(midLeft.r, 0.2f);
    EXPECT_EQ(midLeft.r, midLeft.g);
    EXPECT_EQ(midLeft.g, midLeft.b);
    // Along the top, red is 1 - x / 255: about 0.61 at column 100 and 0.80 at column 50.
    EXPECT_LT(at(100, 255).r, at(50, 255).r);  // less white further right
}

TEST(Square, ABufferIsReusedAndResizedToTheSquare) {
    // Ten entries with values that no square contains: the buffer has to grow to 4 * 4 = 16 and
    // both corners must be overwritten.
    std::vector<Color> colours(10, Color{9, 9, 9, 9});
    HSBSquare::Fill({0, 1, 1, 1}, 4, colours);
    ASSERT_EQ(colours.size(), 16u);
    EXPECT_EQ(colours[15], (Color{1, 0, 0, 1}));
    EXPECT_EQ(colours[0], (Color{0, 0, 0, 1}));
}

}  // namespace
