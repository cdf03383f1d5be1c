/*
 * Runs position shakes frame by frame in a World of their own and judges the path they leave
 * behind. A `ShakeSetup` describes one shake; `RunShake` plays it to its completion and returns
 * the position after each frame, which the tests then measure for reach, turns, angles and
 * repeatability. Since the frame length is fixed and the seed is part of the setup, a path can be
 * checked frame by frame and replayed exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ShakeTween.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "support/CaseNames.h"
#include "support/VectorPrint.h"

// The position shake: how far, how often and how randomly it strays, and that it ends where it
// began.

using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
using engine::World;

namespace {

// ---- shake ----------------------------------------------------------------------------------

struct ShakeRun {
    std::vector<Vector3> positions;  // one a frame, the completing frame last
    int completions = 0;
};

// The defaults are the base that each test changes in one or a few fields. The x and y strengths
// must not be zero, because `Reach` divides by them.
struct ShakeSetup {
    std::uint64_t seed = 7;
    float duration = 1;
    Vector3 strength{0.5f, 0.3f, 0};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
    Vector3 start{2.5f, -1.25f, 0.5f};
};

// 0.005 s, so a shake of one second takes 200 frames and a leg of 0.1 s takes 20.
constexpr double kShakeFrame = 1.0 / 200;

// Plays one shake in a new World, so no random state carries over from an earlier run. It also
// checks here, for every caller, that the target stays put once the shake has completed.
ShakeRun RunShake(const ShakeSetup& s) {
    engine::WorldSettings settings;
    settings.seed = s.seed;
    World world(settings);
    engine::InstallTweens(world);
    GameObject& camera = world.CreateObject("Camera");
    camera.transform().localPosition(s.start);
    ShakeRun run;
    engine::DOShakePosition(camera.transform(), s.duration, s.strength, s.vibrato, s.randomness,
                            s.snapping, s.fadeOut)
        .OnComplete([&] { ++run.completions; });
    // The cap of 10000 frames, 50 seconds, ends the loop if the completion never comes, so the
    // test fails instead of hanging.
    while (run.completions == 0 && run.positions.size() < 10000) {
        world.Step(kShakeFrame);
        run.positions.push_back(camera.transform().localPosition());
    }
    world.Step(kShakeFrame);
    EXPECT_EQ(camera.transform().localPosition(), run.positions.back()) << "moved after the end";
    return run;
}

/// How far out a position is, as a share of the strength (1: at full strength).
float Reach(const ShakeSetup& s, Vector3 p) {
    const float x = (p.x - s.start.x) / s.strength.x;
    const float y = (p.y - s.start.y) / s.strength.y;
    return std::sqrt(x * x + y * y);
}

// Applies `change` to a default setup, so a case in a list names only what differs. Lambdas passed
// here must capture nothing, as the parameter is a plain function pointer.
ShakeSetup With(void (*change)(ShakeSetup&)) {
    ShakeSetup s;
    change(s);
    return s;
}

struct ShakeCase {
    const char* name;
    ShakeSetup setup;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShakeVariant : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeVariant, ShakesThenEndsExactlyWhereItStarted) {
    const ShakeSetup& s = GetParam().setup;
    const ShakeRun run = RunShake(s);
    EXPECT_EQ(run.completions, 1);
    // Compared without tolerance. The Snapping case starts at 2.5 and -1.25, so its last position
    // must be the start itself, not the start rounded to whole units.
    EXPECT_EQ(run.positions.back(), s.start);
    // One second gives 200 positions, a quarter of a second 50.
    EXPECT_EQ(run.positions.size(),
              static_cast<std::size_t>(std::lround(s.duration / kShakeFrame)));
    float largest = 0;
    for (const Vector3& p : run.positions) {
        largest = std::max(largest, Reach(s, p));
    }
    EXPECT_GT(largest, 0.4f) << "it hardly moved";
}

INSTANTIATE_TEST_SUITE_P(Shakes, ShakeVariant,
                         ::testing::Values(ShakeCase{"Default", ShakeSetup{}},
                                           ShakeCase{"NoFade", With([](ShakeSetup& s) {
                                                         s.fadeOut = false;
                                                     })},
                                           ShakeCase{"Snapping", With([](ShakeSetup& s) {
                                                         s.snapping = true;
                                                         // The default strengths are below one unit, which
                                                         // leaves little for whole-unit steps to show.
                                                         s.strength = {3, 3, 0};
                                                     })},
                                           ShakeCase{"StraightBackAndForth",
                                                     With([](ShakeSetup& s) { s.randomness = 0; })},
                                           ShakeCase{"SlowAndShort", With([](ShakeSetup& s) {
                                                         s.vibrato = 3;
                                                         s.duration = 0.25f;
                                                     })}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shake, StaysWithinItsStrengthOnEachAxis) {
    for (bool fadeOut : {true, false}) {
        ShakeSetup s;
        s.fadeOut = fadeOut;
        for (const Vector3& p : RunShake(s).positions) {
            EXPECT_LE(std::fabs(p.x - s.start.x), s.strength.x + 1e-5f);
            EXPECT_LE(std::fabs(p.y - s.start.y), s.strength.y + 1e-5f);
            // The strength on z is 0, so z must not change at all, not even by a rounding error.
            EXPECT_EQ(p.z, s.start.z);
        }
    }
}

TEST(Shake, FadingOutShrinksLinearlyToNothing) {
    ShakeSetup s;
    const ShakeRun run = RunShake(s);
    for (std::size_t i = 0; i < run.positions.size(); ++i) {
        // positions[i] was taken after i + 1 frames. At i = 99 half the time is gone and the reach
        // may be at most 0.5; at i = 199 it has to be almost 0.
        const float done = static_cast<float>((i + 1) * kShakeFrame / s.duration);
        EXPECT_LE(Reach(s, run.positions[i]), 1 - done + 1e-4f) << "at " << done;
    }
}

TEST(Shake, WithoutFadingItShakesFullyToTheEnd) {
    ShakeSetup s;
    s.fadeOut = false;
    const ShakeRun run = RunShake(s);
    float lateReach = 0;
    // Looks at the last fifth only: index 160 of 200 onwards. A fading shake could reach no more
    // than about 0.2 there.
    for (std::size_t i = run.positions.size() * 8 / 10; i < run.positions.size(); ++i) {
        lateReach = std::max(lateReach, Reach(s, run.positions[i]));
    }
    EXPECT_GT(lateReach, 0.95f);
}

TEST(Shake, SnappingKeepsEveryPositionOnWholeUnits) {
    ShakeSetup s;
    s.snapping = true;
    s.strength = {3, 3, 0};
    // A whole-unit start is needed because the shake ends exactly on it; the default 2.5 would
    // fail the checks below in the last frame.
    s.start = {2, -1, 0};
    int away = 0;
    for (const Vector3& p : RunShake(s).positions) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        away += p == s.start ? 0 : 1;
    }
    // Guards against a shake that passes by standing still: more than 50 of the 200 frames must be
    // away from the start.
    EXPECT_GT(away, 50);
}

struct VibratoCase {
    int vibrato;
    float duration;
    // One less than the number of legs, which is vibrato times duration: 10 for 1 s is 10 legs and
    // 9 turns, 4 for 2 s is 8 legs and 7 turns.
    int turns;  // changes of direction before it heads home for the last time
};

void PrintTo(const VibratoCase& c, std::ostream* os) {
    *os << "vibrato " << c.vibrato << " for " << c.duration << " s";
}

class ShakeVibrato : public ::testing::TestWithParam<VibratoCase> {};

TEST_P(ShakeVibrato, ChangesDirectionVibratoTimesASecond) {
    const VibratoCase c = GetParam();
    ShakeSetup s;
    s.vibrato = c.vibrato;
    s.duration = c.duration;
    s.randomness = 0;  // straight back and forth along one line
    s.fadeOut = false;
    const ShakeRun run = RunShake(s);
    // The offset after the first frame gives the line that all later steps are measured against.
    const Vector3 first = run.positions.front() - s.start;
    int turns = 0;
    int lastSign = 0;
    Vector3 previous = s.start;
    for (const Vector3& p : run.positions) {
        const Vector3 step = p - previous;
        previous = p;
        // The dot product is positive for a step along the first direction and negative for one
        // against it. The cross product in the next check is 0 as long as the step is parallel to
        // that line.
        const float along = step.x * first.x + step.y * first.y;
        EXPECT_NEAR(step.x * first.y - step.y * first.x, 0, 1e-5f) << "left the line";
        // A step too small to have a direction counts as 0 and leaves lastSign alone, so a near
        // standstill at a turning point is not taken for a turn.
        const int sign = along > 1e-7f ? 1 : (along < -1e-7f ? -1 : 0);
        if (sign != 0) {
            turns += (lastSign != 0 && sign != lastSign) ? 1 : 0;
            lastSign = sign;
        }
    }
    EXPECT_EQ(turns, c.turns);
}

INSTANTIATE_TEST_SUITE_P(Rhythms, ShakeVibrato,
                         ::testing::Values(VibratoCase{10, 1, 9}, VibratoCase{4, 2, 7},
                                           VibratoCase{20, 0.5f, 9}),
                         NamedAsPrinted());

class ShakeRandomness : public ::testing::TestWithParam<float> {};

TEST_P(ShakeRandomness, EachDirectionStraysFromTheOppositeOfTheLastByAtMostTheRandomness) {
    const float randomness = GetParam();
    ShakeSetup s;
    s.randomness = randomness;
    // Equal strengths keep the angle of an offset from being skewed by a stretch along one axis.
    s.strength = {0.5f, 0.5f, 0};
    s.fadeOut = false;
    const ShakeRun run = RunShake(s);
    // Ten legs of a tenth of a second: the turning points are on every 20th frame.
    std::vector<double> angles;
    // Frames 20 to 180 give nine turning points. Frame 200 is left out: the shake is home again
    // there, and a zero offset has no direction.
    for (std::size_t frame = 20; frame < run.positions.size(); frame += 20) {
        const Vector3 offset = run.positions[frame - 1] - s.start;
        angles.push_back(std::atan2(offset.y, offset.x) * 180 / 3.14159265358979);
    }
    ASSERT_EQ(angles.size(), 9u);
    double widest = 0;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        // How far the new direction is from the exact opposite of the last, brought into -180 to
        // 180. From 170 to -20 degrees the sum is -370, which becomes a stray of -10.
        const double stray = std::remainder(angles[i] - angles[i - 1] - 180, 360.0);
        EXPECT_LE(std::fabs(stray), randomness + 0.01) << "turn " << i;
        widest = std::max(widest, std::fabs(stray));
    }
    if (randomness > 0) {
        // At 90 degrees, at least one of the eight turns must stray by more than 22.5. Zero is
        // skipped above, since nothing may stray there.
        EXPECT_GT(widest, randomness / 4) << "the directions are not random";
    }
}

INSTANTIATE_TEST_SUITE_P(Spreads, ShakeRandomness, ::testing::Values(0.0f, 30.0f, 90.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Randomness" + TestNameOf(::testing::PrintToString(info.param));
                         });

TEST(Shake, TheSameSeedReplaysTheSamePathAnotherSeedDoesNot) {
    ShakeSetup s;
    const ShakeRun first = RunShake(s);
    const ShakeRun again = RunShake(s);
    s.seed = 8;
    const ShakeRun other = RunShake(s);
    EXPECT_EQ(first.positions, again.positions);
    // Equal lengths first, so that the inequality below can only come from the positions
    // themselves.
    ASSERT_EQ(first.positions.size(), other.positions.size());
    EXPECT_NE(first.positions, other.positions);
}

}  // namespace
