/*
 * Checks engine::portable's mathematical functions against the C library's over whole ranges, and
 * against exact results at zeros, infinities and domain edges. One parameterized test walks a
 * table of Function rows, samples both versions at the same points and keeps the widest gap,
 * counted in representable doubles. A row passes when that gap stays within its own limit, so a
 * looser function does not loosen the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/PortableMath.h"

namespace {

namespace portable = engine::portable;

/// How many doubles lie between a and b.
std::int64_t UlpsApart(double a, double b) {
    std::int64_t ia = 0;
    std::int64_t ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    // Read as signed integers, the bits of positive doubles rise with the value, but those of
    // negative doubles run backwards. Subtracting from the minimum mirrors the negatives onto one
    // rising scale: -0.0 has the minimum's own pattern and becomes 0, the same as +0.0, and the
    // negative number nearest zero becomes -1.
    if (ia < 0) {
        ia = std::numeric_limits<std::int64_t>::min() - ia;
    }
    if (ib < 0) {
        ib = std::numeric_limits<std::int64_t>::min() - ib;
    }
    return ia > ib ? ia - ib : ib - ia;
}

struct Function {
    std::string name;
    std::function<double(double)> ours;
    std::function<double(double)> library;
    double from;
    double to;
    /// Most units in the last place from the C library's value (itself within one of the
    /// exact value); near a zero of the function, an absolute bound instead.
    std::int64_t ulps;
    // A difference up to this size passes before units are counted; 0 lets through equal results
    // alone.
    double absolute;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Function& f, std::ostream* os) {
    *os << f.name;
}

class PortableMathTest : public ::testing::TestWithParam<Function> {};

TEST_P(PortableMathTest, StaysWithinAFewUnitsInTheLastPlaceAcrossItsRange) {
    const Function& f = GetParam();
    constexpr int kSteps = 200000;
    std::int64_t worst = 0;
    double worstAt = 0;
    for (int i = 0; i <= kSteps; ++i) {
        // The product with i is a double, so the division does not truncate, and both ends are
        // sampled: for -50 to 50 the last step gives -50 + 100 * 200000 / 200000 = 50.
        const double x = f.from + (f.to - f.from) * i / kSteps;
        const double ours = f.ours(x);
        const double library = f.library(x);
        // A NaN makes this comparison false, so it is not excused here and goes on to the unit
        // count.
        if (std::fabs(ours - library) <= f.absolute) {
            continue;
        }
        if (const std::int64_t apart = UlpsApart(ours, library); apart > worst) {
            worst = apart;
            worstAt = x;
        }
    }
    // Checked once after the sweep, so a bad function gives one message with its worst point
    // instead of thousands.
    EXPECT_LE(worst, f.ulps) << f.name << " is " << worst << " units apart at " << worstAt;
}

// Fixing the base at 2.5 turns the two-argument power into the one-argument shape that Function
// holds.
double StdPow2(double y) {
    return std::pow(2.5, y);
}
double OurPow2(double y) {
    return portable::Pow(2.5, y);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, PortableMathTest,
    ::testing::Values(
        Function{"sin", portable::Sin, [](double x) { return std::sin(x); }, -50, 50, 2, 1e-16},
        Function{"cos", portable::Cos, [](double x) { return std::cos(x); }, -50, 50, 2, 1e-16},
        Function{"sin_phase", portable::Sin, [](double x) { return std::sin(x); }, 0, 6.3, 2,
                 1e-16},
        Function{"exp", portable::Exp, [](double x) { return std::exp(x); }, -700, 700, 2, 0},
        Function{"exp_small", portable::Exp, [](double x) { return std::exp(x); }, -1, 1, 1, 0},
        Function{"log", portable::Log, [](double x) { return std::log(x); }, 1e-6, 1e6, 2, 1e-16},
        // The logarithm's last bit is multiplied by y log x: far from 1 the error grows.
        Function{"pow", OurPow2, StdPow2, -40, 40, 64, 0},
        // A sound's sweep: the ratio of its two pitches to a power between 0 and 1.
        Function{"pow_sweep", OurPow2, StdPow2, 0, 1, 4, 0},
        Function{"tanh", portable::Tanh, [](double x) { return std::tanh(x); }, -25, 25, 4, 0},
        Function{"tanh_small", portable::Tanh, [](double x) { return std::tanh(x); }, -1e-3, 1e-3,
                 4, 0}),
    [](const ::testing::TestParamInfo<Function>& info) { return info.param.name; });

TEST(PortableMath, KeepsTheUsualValuesAtTheEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(portable::Sin(0.0), 0.0);
    EXPECT_EQ(portable::Cos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(portable::Sin(inf)));
    EXPECT_TRUE(std::isnan(portable::Cos(-inf)));
    EXPECT_EQ(portable::Exp(0.0), 1.0);
    // The largest double is about e^709.78, so 710 overflows. At the other end the smallest
    // subnormal is about e^-744.44: -746 lies below half of it and rounds to 0, while -744 lies
    // above it.
    EXPECT_EQ(portable::Exp(710.0), inf);
    EXPECT_EQ(portable::Exp(-746.0), 0.0);
    EXPECT_GT(portable::Exp(-744.0), 0.0) << "the smallest results are kept, not flushed";
    EXPECT_EQ(portable::Log(1.0), 0.0);
    EXPECT_EQ(portable::Log(0.0), -inf);
    EXPECT_TRUE(std::isnan(portable::Log(-1.0)));
    EXPECT_EQ(portable::Pow(3.0, 0.0), 1.0);
    EXPECT_EQ(portable::Pow(1.0, 1e300), 1.0);
    EXPECT_EQ(portable::Pow(0.0, 2.0), 0.0);
    EXPECT_EQ(portable::Pow(0.0, -1.0), inf);
    EXPECT_DOUBLE_EQ(portable::Pow(-2.0, 3.0), -8.0);
    EXPECT_DOUBLE_EQ(portable::Pow(-2.0, 2.0), 4.0);
    EXPECT_TRUE(std::isnan(portable::Pow(-2.0, 0.5)));
    EXPECT_EQ(portable::Tanh(0.0), 0.0);
    // 1 - tanh(30) is about 2e^-60, or 1.8e-26, far less than the spacing of doubles next to 1, so
    // the rounded result is exactly 1.
    EXPECT_EQ(portable::Tanh(30.0), 1.0);
    EXPECT_EQ(portable::Tanh(-30.0), -1.0);
}

}  // namespace
