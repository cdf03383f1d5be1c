/*
 * Checks the conversion between hue, saturation and brightness and red, green and blue, then the
 * rounding of channels to bytes and their hex text. One table serves both directions of the
 * conversion, and separate tests cover hues and channels outside the usual range.
 */
#include <gtest/gtest.h>

#include "NearColor.h"

#include <cmath>
#include <limits>

#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/HSBColor.h"
#include "engine/Color32.h"

namespace {

using engine::Color;

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-6f) {
    return NearColor(actual, expected, tolerance);
}

// A row must be reversible to serve both tests. Grey, white and black therefore use hue 0 and
// saturation 0, since their equal channels carry no hue to recover.
struct ConversionCase {
    const char* name;
    HSBColor hsb;
    Color rgb;
};

// Each row holds both ways: the colour of the hue, saturation and brightness, and back.
const ConversionCase kConversions[] = {
    {"Red", {0, 1, 1, 1}, {1, 0, 0, 1}},
    {"Orange", {30.0f / 360, 1, 1, 1}, {1, 0.5f, 0, 1}},
    {"Yellow", {60.0f / 360, 1, 1, 1}, {1, 1, 0, 1}},
    {"Green", {120.0f / 360, 1, 1, 1}, {0, 1, 0, 1}},
    {"Cyan", {180.0f / 360, 1, 1, 1}, {0, 1, 1, 1}},
    {"Blue", {240.0f / 360, 1, 1, 1}, {0, 0, 1, 1}},
    {"Magenta", {300.0f / 360, 1, 1, 1}, {1, 0, 1, 1}},
    {"Rose", {330.0f / 360, 1, 1, 1}, {1, 0, 0.5f, 1}},
    {"PaleDimAzure", {210.0f / 360, 0.5f, 0.8f, 0.25f}, {0.4f, 0.6f, 0.8f, 0.25f}},
    {"Grey", {0, 0, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
    {"White", {0, 0, 1, 1}, {1, 1, 1, 1}},
    {"Black", {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}},
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, ToColorGivesTheHexConeColour) {
    EXPECT_TRUE(Near(HSBColor::ToColor(GetParam().hsb), GetParam().rgb));
}

// For PaleDimAzure the largest channel 0.8 is the brightness, (0.8 - 0.4) / 0.8 = 0.5 the
// saturation, and green halfway between the others puts the hue at 210 degrees.
TEST_P(Conversion, FromColorGivesBackHueSaturationAndBrightness) {
    const HSBColor back = HSBColor::FromColor(GetParam().rgb);
    const HSBColor& want = GetParam().hsb;
    EXPECT_NEAR(back.h, want.h, 1e-6f);
    EXPECT_NEAR(back.s, want.s, 1e-6f);
    EXPECT_NEAR(back.b, want.b, 1e-6f);
    // Alpha takes no part in the arithmetic, so it must match exactly.
    EXPECT_EQ(back.a, want.a);
}

INSTANTIATE_TEST_SUITE_P(Table, Conversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HSBColor, AFullTurnAndAWrappedHueAreRed) {
    EXPECT_TRUE(Near(HSBColor::ToColor({1, 1, 1, 1}), {1, 0, 0, 1}));
    // -1/6 wraps to 5/6 of the wheel, 300 degrees, which is magenta.
    EXPECT_TRUE(Near(HSBColor::ToColor({-1.0f / 6, 1, 1, 1}), {1, 0, 1, 1}));
    // A hue that is not a number counts as 0, so the result is still a usable colour.
    EXPECT_TRUE(
        Near(HSBColor::ToColor({std::numeric_limits<float>::quiet_NaN(), 1, 1, 1}), {1, 0, 0, 1}));
}

TEST(HSBColor, ChannelsAreLimitedButAlphaIsCopied) {
    // Brightness 1.5 would put red at 1.5, which is cut to 1, while the alpha of 2 passes through.
    const Color c = HSBColor::ToColor({0, 1, 1.5f, 2});
    EXPECT_EQ(c, (Color{1, 0, 0, 2}));
    EXPECT_EQ(HSBColor::ToColor({0.5f, 2, 1, 1}).r, 0);  // an over-full saturation goes below 0
}

TEST(HSBColor, EveryHueOfTheWheelSurvivesTheRoundTrip) {
    // Step 360 is left out because a full turn comes back as hue 0. Saturation and brightness are
    // above 0 throughout, or the hue would be lost.
    for (int step = 0; step < 360; ++step) {
        const float hue = static_cast<float>(step) / 360;
        const HSBColor back = HSBColor::FromColor(HSBColor::ToColor({hue, 0.75f, 0.5f, 1}));
        EXPECT_NEAR(back.h, hue, 2e-6f) << step;
        EXPECT_NEAR(back.s, 0.75f, 2e-6f) << step;
        EXPECT_NEAR(back.b, 0.5f, 2e-6f) << step;
    }
}

// ---- bytes and the hexadecimal text -------------------------------------------------------

struct ByteCase {
    float channel;
    std::uint8_t byte;
};

TEST(Color32, ChannelsRoundToTheNearestByteWithHalvesToEven) {
    // 0.1 and 0.5 are the ties: 25.5 goes to 26 and 127.5 to 128. Values outside 0 to 1 end at the
    // nearest limit, and one that is not a number gives 0.
    const ByteCase cases[] = {
        {0, 0},     {1, 255},      {0.5f, 128},  // 127.5
        {-0.2f, 0}, {1.7f, 255},   {0.25f, 64},  // 63.75
        {0.1f, 26}, {0.998f, 254}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const ByteCase& c : cases) {
        EXPECT_EQ(engine::Color32::ToByte(c.channel), c.byte) << c.channel;
    }
}

TEST(ColorToHex, GivesRedGreenBlueAsUpperCaseDigitsAndLeavesAlphaOut) {
    using engine::Color32;
    EXPECT_EQ(ColorPickerAdvanced::ColorToHex(Color32::FromColor({1, 0.5f, 0, 1})), "#FF8000");
    // The leading zero of 0A has to be kept, and the alpha 12 must not appear.
    EXPECT_EQ(ColorPickerAdvanced::ColorToHex({0x0A, 0xBC, 0xDE, 0x12}), "#0ABCDE");
    EXPECT_EQ(ColorPickerAdvanced::ColorToHex({0, 0, 0, 255}), "#000000");
}

}  // namespace
