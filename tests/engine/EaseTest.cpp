/*
 * Checks the easing curves in two ways: against a table of known values, and against each other.
 * The parameterized EaseCurve tests run once for each row of kEaseCases, so a curve without a row
 * is not covered by them. The pair tests then compare whole families at nineteen points between
 * the ends, which finds errors that two sample points could miss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // The curve's value at t = 0.25; for InQuad that is 0.25 squared, 0.0625.
    float atQuarter;
    float atHalf;
};

// Worked out by hand from the published curves.
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
    {Ease::InElastic, "InElastic", -0.0055243f, -0.015625f},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f},
    {Ease::OutBounce, "OutBounce", 0.47265625f, 0.765625f},
    {Ease::InBounce, "InBounce", 0.02734375f, 0.234375f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndFollowsTheCurveBetween) {
    const EaseCase& c = GetParam();
    // Exactly, not nearly: a tween's first and last frames land on its start and end values.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    // Some formulas miss the end by themselves: OutElastic, 1 + 2^(-10t) * sin((10t - 0.75) *
    // 2π/3), gives about 1.0005 at t = 1.
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Time outside the tween is held at its ends.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
}

TEST_P(EaseCurve, IsKnownByItsName) {
    const EaseCase& c = GetParam();
    EXPECT_STREQ(engine::EaseName(c.ease), c.name);
    // The lookup returns an optional, so an unknown name compares unequal and fails the test
    // without being dereferenced.
    EXPECT_EQ(engine::EaseFromName(c.name), c.ease);
}

// The curve's name becomes the end of the test's name, so the names in the table must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurve, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, UnknownNameIsRefused) {
    // A name that merely resembles a known one is not matched to it, and case counts: "outquad" is
    // not "OutQuad".
    EXPECT_FALSE(engine::EaseFromName("OutQuint").has_value());
    EXPECT_FALSE(engine::EaseFromName("outquad").has_value());
}

TEST(Ease, InCurvesMirrorTheirOutCurves) {
    // In(t) = 1 - Out(1 - t) for every family: catches a sign or offset slip in either half.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
        {Ease::InBack, Ease::OutBack},     {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        // Leaves out t = 0 and t = 1, which EaseCurve checks exactly.
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20;
            EXPECT_NEAR(Evaluate(in, t), 1 - Evaluate(out, 1 - t), 1e-5f)
                << engine::EaseName(in) << " at " << t;
        }
    }
}

TEST(Ease, InOutCurvesAreTheInCurveAtDoubleSpeedThenItsMirror) {
    // InOutBack does not belong here: it is about -0.0997 at a quarter, while half of InBack at
    // 0.5 is about -0.0438.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InOutSine, Ease::InSine},     {Ease::InOutQuad, Ease::InQuad},
        {Ease::InOutCubic, Ease::InCubic},   {Ease::InOutQuart, Ease::InQuart},
        {Ease::InOutBounce, Ease::InBounce},
    };
    for (const auto& [inOut, in] : pairs) {
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20;
            // For InOutQuad, t = 0.25 gives 0.5² / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875;
            // t = 0.5 takes the second branch and gives 1 - 1/2.
            const float expected =
                t < 0.5f ? Evaluate(in, 2 * t) / 2 : 1 - Evaluate(in, 2 - 2 * t) / 2;
            EXPECT_NEAR(Evaluate(inOut, t), expected, 1e-5f)
                << engine::EaseName(inOut) << " at " << t;
        }
    }
}
