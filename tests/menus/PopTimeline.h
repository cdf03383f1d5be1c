#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

/// The pops are checked on frames of 0.02 s.
constexpr double kStep = 0.02;

/// The time of the first frame at or after `t`: a tween's delay or run ends on that frame. The
/// small allowance keeps a time that is a whole number of frames, but was summed in floats,
/// on its own frame.
inline double FrameAtOrAfter(double t) {
    return std::ceil(t / kStep - 1e-4) * kStep;
}

inline bool SameFrame(double a, double b) {
    return std::abs(a - b) < kStep / 4;
}

/// One value sampled once per frame: (time since the pop was asked for, value).
using Samples = std::vector<std::pair<double, float>>;

/// What one pop should look like: `from` until `start`, a growth to `peak` that ends on the
/// first frame at or after start + grow, then (when `settleTime` > 0) a move to `settle` that
/// ends on the first frame at or after that frame + settleTime, and `settle` from then on.
/// The easing is free in between, as long as the value stays between its ends.
struct Pop {
    std::string name;
    double start;
    double grow;
    float peak;
    double settleTime;
    float settle;
    float from = 0;
};

inline void ExpectPop(const Pop& pop, const Samples& samples) {
    SCOPED_TRACE(pop.name);
    const double peakAt = FrameAtOrAfter(pop.start + pop.grow);
    const double settleAt = pop.settleTime > 0 ? FrameAtOrAfter(peakAt + pop.settleTime) : peakAt;
    const float growLow = std::min(pop.from, pop.peak);
    const float growHigh = std::max(pop.from, pop.peak);
    const float settleLow = std::min(pop.peak, pop.settle);
    const float settleHigh = std::max(pop.peak, pop.settle);
    bool sawPeak = false;
    for (const auto& [t, v] : samples) {
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        if (t < pop.start - 1e-6) {
            EXPECT_FLOAT_EQ(v, pop.from);
        } else if (t > pop.start + 1e-6 && t < peakAt - kStep / 4) {
            EXPECT_GT(v, growLow);
            EXPECT_LT(v, growHigh);
        } else if (SameFrame(t, peakAt)) {
            sawPeak = true;
            if (settleAt > peakAt) {
                EXPECT_FLOAT_EQ(v, pop.peak);
            } else {
                EXPECT_FLOAT_EQ(v, pop.settle);
            }
        } else if (t > peakAt && t < settleAt - kStep / 4) {
            EXPECT_GT(v, settleLow);
            EXPECT_LT(v, settleHigh);
        } else if (t > settleAt - kStep / 4) {
            EXPECT_FLOAT_EQ(v, pop.settle);
        }
    }
    EXPECT_TRUE(sawPeak) << "the samples end before the peak";
}

/// The sample nearest to time `t`.
inline float SampleAt(const Samples& samples, double t) {
    for (const auto& [time, v] : samples) {
        if (SameFrame(time, t)) {
            return v;
        }
    }
    ADD_FAILURE() << "no sample at " << t << " s";
    return NAN;
}
