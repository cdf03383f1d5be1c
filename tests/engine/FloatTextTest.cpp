/*
 * Compares the engine's ShortestText for floats with std::to_chars as the reference, character for
 * character. Chosen values run as a parameterised test; a sweep then builds floats straight from
 * their bit patterns to cover the finite range.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/FloatText.h"

namespace {

std::string ToChars(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the text ends at result.ptr.
    return std::string(buffer, result.ptr);
}

class FloatTextTest : public ::testing::TestWithParam<float> {};

TEST_P(FloatTextTest, WritesWhatToCharsWrites) {
    EXPECT_EQ(engine::ShortestText(GetParam()), ToChars(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Values, FloatTextTest,
                         ::testing::Values(0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 0.3f, 2.5f, 100.0f,
                                           1234.5f, 1e7f, 1.5e7f, 123456789.0f, 1e10f, 3e38f, 1e-3f,
                                           1.25e-4f, 1e-5f, 3.14159274f,
                                           std::numeric_limits<float>::min(),
                                           std::numeric_limits<float>::max(),
                                           std::numeric_limits<float>::denorm_min(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(), 16777216.0f,
                                           0.0001f, 99999.99f, 1e16f, 1e-7f));

// Every float the game shows comes out as to_chars writes it: a sweep across the bit patterns
// of every exponent, with the mantissas at and beside the powers of two where the shortest text
// is hardest to find.
TEST(FloatTextSweep, AgreesWithToCharsAcrossTheRange) {
    int mismatches = 0;
    // Steps by 1000003 and stays below the pattern of infinity. That gives 2140 starting points,
    // about eight per exponent, and the last one, 2139006418, is still finite after adding 2.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x000f4243u) {
        for (std::uint32_t nudge : {0u, 1u, 2u}) {
            const std::uint32_t b = bits + nudge;
            float value = 0;
            std::memcpy(&value, &b, sizeof value);
            if (engine::ShortestText(value) != ToChars(value)) {
                ADD_FAILURE() << ToChars(value) << " written as " << engine::ShortestText(value);
                // Gives up at the eleventh mismatch, which also skips the loop below, so a broken
                // writer does not flood the output.
                if (++mismatches > 10) {
                    return;
                }
            }
        }
    }
    // Exponent 0 holds zero and the subnormals, 255 infinity and NaN, so 1 to 254 are the normal
    // floats. Exponent 127 with mantissa 0 is 1.0.
    for (std::uint32_t exponent = 1; exponent < 255; ++exponent) {
        for (std::uint32_t mantissa : {0u, 1u, 0x7fffffu}) {
            const std::uint32_t b = exponent << 23 | mantissa;
            float value = 0;
            std::memcpy(&value, &b, sizeof value);
            EXPECT_EQ(engine::ShortestText(value), ToChars(value));
            EXPECT_EQ(engine::ShortestText(-value), ToChars(-value));
        }
    }
}

}  // namespace
