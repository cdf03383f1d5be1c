#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "engine/Random.h"

namespace {

using engine::Random;

struct BetweenCase {
    std::int64_t low;
    std::int64_t high;
};

class RandomBetween : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(RandomBetween, StaysInsideItsInclusiveBoundsAndReachesBoth) {
    const BetweenCase range = GetParam();
    Random random(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 4000; ++i) {
        const std::int64_t draw = random.Between(range.low, range.high);
        ASSERT_GE(draw, range.low);
        ASSERT_LE(draw, range.high);
        sawLow = sawLow || draw == range.low;
        sawHigh = sawHigh || draw == range.high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomBetween,
                         ::testing::Values(BetweenCase{0, 1}, BetweenCase{-3, 3},
                                           BetweenCase{1500, 1507}, BetweenCase{5, 5}));

TEST(Random, BetweenAnEmptyRangeAnswersItsLowEnd) {
    Random random(3);
    EXPECT_EQ(random.Between(10, 4), 10);
}

TEST(Random, BetweenTheWholeRangeTakesTheGeneratorsWordAsItIs) {
    // The 64-bit Mersenne twister is fixed by the language to the same words everywhere; a
    // draw over the whole range must be that word, reinterpreted, on every platform.
    Random random(42);
    std::mt19937_64 reference(42);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(
            random.Between(std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max()),
            static_cast<std::int64_t>(reference() + static_cast<std::uint64_t>(
                                                        std::numeric_limits<std::int64_t>::min())));
    }
}

TEST(Random, UnitIsBelowOneAndAtLeastZeroAndFollowsTheGeneratorsWords) {
    Random random(11);
    std::mt19937_64 reference(11);
    for (int i = 0; i < 1000; ++i) {
        const double unit = random.Unit();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        ASSERT_EQ(unit, static_cast<double>(reference() >> 11) / 9007199254740992.0);
    }
}

TEST(Random, TheTenThousandthWordOfTheDefaultSeedIsTheOneTheLanguageGives) {
    // The standard names this value for a default-seeded 64-bit twister: a library whose
    // generator differs would replay other ad fills and revenues for the same seed.
    Random random(5489);
    std::int64_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        last = random.Between(std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max());
    }
    EXPECT_EQ(static_cast<std::uint64_t>(last) -
                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min()),
              9981545732273789042ULL);
}

}  // namespace
