/*
 * Gives tests a colour comparison that yields a gtest result instead of a bool, so a failed
 * EXPECT_TRUE prints the numbers of both colours.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Math.h"

/// Colours equal channel by channel within `tolerance`, with both shown when they are not.
inline ::testing::AssertionResult NearColor(engine::Color actual, engine::Color expected,
                                            float tolerance) {
    // The bound is inclusive, and a NaN channel compares false, so it counts as a mismatch.
    if (std::fabs(actual.r - expected.r) <= tolerance &&
        std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance &&
        std::fabs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
           << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
           << expected.a << ")";
}
