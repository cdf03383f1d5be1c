/*
 * Drives the tween system through whole world frames of chosen length and checks when tweens read
 * their start, what they write and when they complete. A shared fixture supplies a world, a target
 * object and a float whose getter, setter and completion callbacks count their calls; most tests
 * build a tween on that float, step the world and compare the counters and value with hand-worked
 * numbers. Parameterised fixtures repeat one scenario over a table of frame lengths, time scales,
 * loop settings, kill modes or transform helpers. Because a tween samples its start late, the
 * starting value has to be in place before the frame that begins playing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "support/CaseNames.h"
#include "support/VectorPrint.h"

using engine::Clock;
using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
using engine::World;

namespace {

/// A world with tweens and one object, and a float tweened on it that counts what happens.
class TweensTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and both
    // references below are obtained from this world.
    World world;
    Tweens& tweens = engine::InstallTweens(world);
    GameObject& box = world.CreateObject("Box");
    // Both the tween's start and its destination. Setting it before the tween begins to play
    // chooses the start; afterwards it shows the latest value written.
    float value = 0;
    // Counts getter calls, which is how the tests tell that the start is sampled late and once,
    // not at creation.
    int reads = 0;
    int writes = 0;
    int completions = 0;

    // Tweens the shared float towards `end` with box as the target. Nothing is read or written
    // here; the callbacks run later, during a step or a completing kill. Callers chain further
    // settings onto the returned handle.
    Tween FloatTween(float end, float duration) {
        return tweens
            .To(
                &box,
                [this] {
                    ++reads;
                    return value;
                },
                [this](float v) {
                    value = v;
                    ++writes;
                },
                end, duration)
            .OnComplete([this] { ++completions; });
    }
    double Now() const { return world.time().time(); }
};

// The expected default curve, worked out independently of the engine for t from 0 to 1. For
// example, OutQuad(0.3) = 1 - 0.7 * 0.7 = 0.51.
float OutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}

// ---- timing ---------------------------------------------------------------------------------

struct FrameCase {
    double frame;
    int framesToEnd;  // the first frame whose time is >= 0.5
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct it prints.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.frame << " s frames";
}

// Adds a parameter to the fixture; each case still gets a fresh world and zeroed counters.
class TweenFrameLength : public TweensTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TweenFrameLength, ReachesItsEndExactlyOnTheFirstFrameAtOrAfterItsDuration) {
    const FrameCase c = GetParam();
    value = 1.2f;
    int updates = 0;
    Tween tween = FloatTween(3.7f, 0.5f).OnUpdate([&] { ++updates; });
    int frames = 0;
    // The cap of 100 frames ends the loop if the tween never completes, so a regression shows up
    // as a failed count instead of a hang.
    while (!tween.IsComplete() && frames < 100) {
        world.Step(c.frame);
        ++frames;
        // Summed frame times can fall a hair short of 0.5 through rounding, so a time within the
        // epsilon already counts as the end and is left out of the unfinished checks.
        if (Now() + Clock::kTimeEpsilon < 0.5) {
            EXPECT_LT(value, 3.7f) << "at " << Now();
            EXPECT_TRUE(tween.IsActive());
        }
    }
    EXPECT_EQ(frames, c.framesToEnd);
    // An exact comparison on purpose: start plus distance could miss 3.7 by a rounding step, and
    // the tween has to land on the end value itself.
    EXPECT_EQ(value, 3.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, frames);
    EXPECT_FALSE(tween.IsActive());
    // Elapsed time stops at the duration even when the last frame overshoots: with 0.3 s frames
    // the world is at 0.6 here, yet this still reads 0.5.
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);

    // Further frames must neither write again nor repeat the completion, and the system must have
    // let go of the finished tween.
    const int writesAtEnd = writes;
    world.Step(c.frame);
    world.Step(c.frame);
    EXPECT_EQ(writes, writesAtEnd);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The count is 0.5 divided by the frame length, rounded up: 0.02 s fits exactly 25 times, 0.3 s
// needs a second frame that ends at 0.6, and 0.7 s passes the end in one.
INSTANTIATE_TEST_SUITE_P(Frames, TweenFrameLength,
                         ::testing::Values(FrameCase{0.1, 5}, FrameCase{1.0 / 60, 30},
                                           FrameCase{0.02, 25}, FrameCase{0.3, 2},
                                           FrameCase{0.7, 1}),
                         NamedAsPrinted());

TEST_F(TweensTest, FollowsOutQuadUnlessToldOtherwise) {
    FloatTween(10, 0.5f);
    const float expected[] = {3.6f, 6.4f, 8.4f, 9.6f, 10};
    for (float e : expected) {
        world.Step(0.1);
        EXPECT_NEAR(value, e, 1e-4f) << "at " << Now();
    }
}

// The curve is now t squared: 10 * 0.2 * 0.2 = 0.4, then 10 * 0.4 * 0.4 = 1.6.
TEST_F(TweensTest, SetEaseChangesTheCurve) {
    FloatTween(10, 0.5f).SetEase(Ease::InQuad);
    world.Step(0.1);
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    world.Step(0.1);
    EXPECT_NEAR(value, 1.6f, 1e-4f);
}

// The 0.25 s frame uses 0.1 s for the delay and plays the other 0.15 s, which is 0.3 of the
// duration: 2 + 10 * 0.51 = 7.1. Dropping the remainder would make every delayed tween finish
// late.
TEST_F(TweensTest, WhatIsLeftOfTheFrameAfterTheDelayAlreadyPlays) {
    value = 2;
    Tween tween = FloatTween(12, 0.5f).SetDelay(0.1f);
    world.Step(0.25);
    EXPECT_NEAR(tween.Elapsed(), 0.15f, 1e-6f);
    EXPECT_NEAR(value, 2 + 10 * OutQuad(0.3f), 1e-4f);
    // Brings the time to 0.5999, just under the end, to show that completion does not come early.
    world.Step(0.3499);
    EXPECT_EQ(completions, 0);
    world.Step(0.0001);  // t = 0.6 = delay + duration
    EXPECT_EQ(value, 12);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, StartValueIsReadWhenTheDelayEnds) {
    FloatTween(12, 0.5f).SetDelay(0.1f);
    world.Step(0.05);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(writes, 0);
    value = 5;  // the game moves it while the tween waits
    // Time reaches 0.15, so 0.05 s of 0.5 s has played: 5 + 7 * 0.19 = 6.33. A start read at
    // creation would have been 0 and given a different value.
    world.Step(0.1);
    EXPECT_EQ(reads, 1);
    EXPECT_NEAR(value, 5 + 7 * OutQuad(0.1f), 1e-4f);
}

// Even with no duration, creating the tween writes nothing; the jump to the end and the completion
// wait for the next step.
TEST_F(TweensTest, ZeroDurationCompletesOnItsFirstFrame) {
    value = 1;
    Tween tween = FloatTween(4, 0);
    EXPECT_EQ(writes, 0);
    world.Step(0.02);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
}

// The second tween has zero duration, so it would finish in any frame that ran it. Finding it
// still at 0 after the first completes proves it was not run in the frame that created it.
TEST_F(TweensTest, TweenStartedByACompletionFirstRunsOnTheNextFrame) {
    float second = 0;
    int secondDone = 0;
    FloatTween(1, 0.2f).OnComplete([&] {
        tweens
            .To(
                &box, [&] { return second; }, [&](float v) { second = v; }, 8.0f, 0.0f)
            .OnComplete([&] { ++secondDone; });
    });
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(secondDone, 0);
    world.Step(0.1);
    EXPECT_EQ(second, 8);
    EXPECT_EQ(secondDone, 1);
}

/// Starts a tween from its first Update, to show a tween's time counts from the frame it was
/// made in.
struct TweenOnFirstUpdate : engine::Component {
    ENGINE_COMPONENT(TweenOnFirstUpdate)
public:
    Tween tween;
    float level = 0;
    void Update() override {
        // An empty handle converts to false, so the tween is made on the first Update and not
        // replaced on later ones.
        if (!tween) {
            tween = world().System<Tweens>()->To(
                &gameObject(), [this] { return level; }, [this](float v) { level = v; }, 1.0f,
                0.3f);
        }
    }
};

// The frame that makes the tween contributes no time to it. Two more frames give 0.2 s elapsed,
// and the end falls at 0.1 + 0.3 = 0.4, not at 0.3.
TEST_F(TweensTest, TweenMadeDuringAFrameCountsFromThatFrame) {
    auto& maker = box.AddComponent<TweenOnFirstUpdate>();
    world.Step(0.1);  // made at t = 0.1, not yet run
    ASSERT_TRUE(maker.tween);
    EXPECT_EQ(maker.tween.Elapsed(), 0);
    EXPECT_EQ(maker.level, 0);
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_FALSE(maker.tween.IsComplete());
    EXPECT_NEAR(maker.tween.Elapsed(), 0.2f, 1e-6f);
    world.Step(0.1);  // t = 0.4 = 0.1 + 0.3
    EXPECT_TRUE(maker.tween.IsComplete());
    EXPECT_EQ(maker.level, 1);
}

// ---- time scale -----------------------------------------------------------------------------

struct ScaleCase {
    float timeScale;
    bool unscaled;
    float elapsed;  // after three real frames of 0.1 s
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "scale " << c.timeScale << (c.unscaled ? ", unscaled" : "");
}

class TweenTimeScale : public TweensTest, public ::testing::WithParamInterface<ScaleCase> {};

// SetUpdate(true) makes a tween count real time instead of scaled game time. With a linear ease
// over 1 s, the value is simply ten times the elapsed time.
TEST_P(TweenTimeScale, GameTimeTweensFollowTheScaleRealTimeOnesDoNot) {
    const ScaleCase c = GetParam();
    world.time().timeScale(c.timeScale);
    Tween tween = FloatTween(10, 1).SetEase(Ease::Linear).SetUpdate(c.unscaled);
    for (int i = 0; i < 3; ++i) {
        world.Step(0.1);
    }
    EXPECT_NEAR(tween.Elapsed(), c.elapsed, 1e-6f);
    EXPECT_NEAR(value, 10 * c.elapsed, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenTimeScale,
                         ::testing::Values(ScaleCase{0, false, 0}, ScaleCase{0, true, 0.3f},
                                           ScaleCase{0.5f, false, 0.15f},
                                           ScaleCase{0.5f, true, 0.3f}, ScaleCase{2, false, 0.6f}),
                         NamedAsPrinted());

// ---- loops ----------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double frame;
    std::vector<float> values;  // one a frame, the last one on the completing frame
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenLoops : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

// Time left over at the end of a round must carry into the next one. Completion is checked before
// each frame, so finishing a round early or reporting it as the end would fail.
TEST_P(TweenLoops, EachRoundStartsWhereTheLastLeftOff) {
    const LoopCase& c = GetParam();
    Tween tween = FloatTween(1, 0.4f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        EXPECT_EQ(completions, 0) << "before frame " << i + 1;
        world.Step(c.frame);
        EXPECT_NEAR(value, c.values[i], 1e-5f) << "frame " << i + 1;
    }
    EXPECT_EQ(value, c.values.back());
    EXPECT_EQ(completions, 1);
    world.Step(c.frame);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// A frame landing exactly on a round's end belongs to the next round, so Restart shows 0 at 0.4 s,
// and 1 only after the last round. With 0.3 s frames, the second frame is at 0.6, which is 0.2 s
// into round two: 0.5 for either loop type.
INSTANTIATE_TEST_SUITE_P(
    Rounds, TweenLoops,
    ::testing::Values(
        LoopCase{"Restart3",
                 3,
                 LoopType::Restart,
                 0.1,
                 {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
        LoopCase{"Yoyo2", 2, LoopType::Yoyo, 0.1, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        LoopCase{"Restart2OddFrames", 2, LoopType::Restart, 0.3, {0.75f, 0.5f, 1}},
        LoopCase{"Yoyo3OddFrames", 3, LoopType::Yoyo, 0.3, {0.75f, 0.5f, 0.25f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweensTest, EndlessLoopsNeverComplete) {
    // A loop count of -1 repeats without end. After 101 frames, 25 rounds of 0.4 s have used 10.0
    // s, leaving 0.1 / 0.4 = 0.25 of the next.
    Tween tween = FloatTween(1, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    for (int i = 0; i < 101; ++i) {
        world.Step(0.1);
    }
    EXPECT_NEAR(value, 0.25f, 1e-4f);  // t = 10.1: a tenth of a second into round 26
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
}

// ---- kill -----------------------------------------------------------------------------------

struct KillCase {
    const char* name;
    bool complete;
    int loops;
    LoopType type;
    float expected;  // the value after the kill; 2 is the start, 5 the end
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenKill : public TweensTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKill, StopsAndWithCompleteLandsOnTheFinalValueOnce) {
    const KillCase& c = GetParam();
    value = 2;
    Tween tween = FloatTween(5, 0.2f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    world.Step(0.1);
    const float before = value;
    tween.Kill(c.complete);
    // A plain kill leaves the value as the last frame wrote it, here 2 + 3 * 0.5 = 3.5, so the
    // expected field is unused in that case.
    EXPECT_EQ(value, c.complete ? c.expected : before);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_EQ(tween.IsComplete(), c.complete);
    EXPECT_FALSE(tween.IsActive());

    tween.Kill(true);  // too late: it has already stopped
    const int writesAfterKill = writes;
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(writes, writesAfterKill);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Completing lands where the last round would have ended: an odd number of yoyo rounds ends at 5,
// an even number returns to 2. An endless yoyo has no last round and is expected at the end value,
// 5.
INSTANTIATE_TEST_SUITE_P(
    Kills, TweenKill,
    ::testing::Values(KillCase{"Plain", false, 1, LoopType::Restart, 0},
                      KillCase{"Complete", true, 1, LoopType::Restart, 5},
                      KillCase{"CompleteRestart3", true, 3, LoopType::Restart, 5},
                      KillCase{"CompleteYoyoEvenGoesHome", true, 2, LoopType::Yoyo, 2},
                      KillCase{"CompleteYoyoOdd", true, 3, LoopType::Yoyo, 5},
                      KillCase{"CompleteEndless", true, -1, LoopType::Yoyo, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweensTest, KillCompleteDuringTheDelayReadsTheStartAndJumpsToTheEnd) {
    value = 3;
    Tween tween = FloatTween(9, 0.5f).SetDelay(1).SetLoops(2, LoopType::Yoyo);
    world.Step(0.1);
    // Changed while the delay is still running. The kill has to read the start at that moment, or
    // the even yoyo would go back to 3 instead of 4.
    value = 4;
    tween.Kill(true);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(value, 4);  // an even yoyo ends where it started
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject& other = world.CreateObject("Other");
    float otherValue = 0;
    FloatTween(1, 0.5f);
    FloatTween(2, 0.5f);
    Tween kept = tweens.To(
        &other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 3.0f, 0.5f);
    world.Step(0.1);
    // The return value is the number of tweens stopped, so the later kill on the same target gives
    // 0.
    EXPECT_EQ(tweens.Kill(box, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    for (int i = 0; i < 4; ++i) {
        world.Step(0.1);
    }
    EXPECT_EQ(otherValue, 3);
    EXPECT_EQ(tweens.Kill(box), 0);
}

// Neither tween has run a frame, and the second is still in its delay, yet both complete. The
// value ends at 2 because the later tween writes last.
TEST_F(TweensTest, KillAllWithCompleteFinishesEveryTween) {
    FloatTween(1, 0.5f);
    FloatTween(2, 0.5f).SetDelay(3);
    tweens.KillAll(true);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The callback kills the tween while the system is in the middle of running it. The value must
// jump to 6 rather than stay at 6 * 0.19 = 1.14, and the completion must not be reported twice.
TEST_F(TweensTest, KillFromInsideItsOwnUpdateFinishesOnce) {
    Tween tween = FloatTween(6, 1);
    tween.OnUpdate([&] { tween.Kill(true); });
    world.Step(0.1);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(completions, 1);
    world.Step(0.1);
    EXPECT_EQ(completions, 1);
}

// ---- destroyed targets ----------------------------------------------------------------------

TEST_F(TweensTest, TweenOfADestroyedTargetIsDroppedAndLetGo) {
    // Its use count reveals whether the callbacks, which hold a copy, have been released.
    auto captured = std::make_shared<int>(0);
    Tween tween = FloatTween(1, 0.5f).OnUpdate([captured] { ++*captured; });
    world.Step(0.1);
    EXPECT_EQ(writes, 1);
    world.Destroy(box);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);  // the target is gone: nothing to complete
    for (int i = 0; i < 6; ++i) {
        world.Step(0.1);
    }
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(*captured, 1);
    // The handle may itself keep the tween's state alive, so it is emptied first; after that the
    // local pointer must be the sole owner.
    tween = Tween{};
    EXPECT_EQ(captured.use_count(), 1) << "the tween still holds its callbacks";
}

TEST_F(TweensTest, TargetDestroyedEarlierInTheSameTweenPhaseIsNotTouched) {
    GameObject& trigger = world.CreateObject("Trigger");
    float unused = 0;
    tweens
        .To(
            &trigger, [&] { return unused; }, [&](float v) { unused = v; }, 1.0f, 0.2f)
        .OnComplete([&] { world.Destroy(box); });
    // Created after the trigger's tween on purpose: run in the other order, it would write once
    // more before the box is destroyed.
    FloatTween(1, 0.4f);
    world.Step(0.1);
    EXPECT_EQ(writes, 1);
    world.Step(0.1);  // the trigger completes first and destroys the box
    EXPECT_EQ(writes, 1);
    world.Step(0.3);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, TweenOnAnAlreadyDestroyedOrEmptyTargetNeverRuns) {
    GameObject& gone = world.CreateObject("Gone");
    world.Destroy(gone);
    Tween onGone = tweens.To(
        &gone, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    // An empty target is treated like a destroyed one, not as a tween without an owner. The step
    // is twice the duration, so a tween that did run would have written 1.
    Tween onNothing = tweens.To(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    world.Step(0.2);
    EXPECT_FALSE(onGone.IsActive());
    EXPECT_FALSE(onNothing.IsActive());
    EXPECT_EQ(value, 0);
}

// ---- kinds of value -------------------------------------------------------------------------

TEST_F(TweensTest, ColorsMoveChannelByChannel) {
    Color tint = Color::White();
    tweens
        .To(
            &box, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0.5f, 1, 0}, 0.2f)
        .SetEase(Ease::Linear);
    // Halfway, each channel has covered half of its own distance from 1: green goes to 0.5 and so
    // reads 0.75, while blue already has its end value and stays put.
    world.Step(0.1);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.75f, 1e-5f);
    EXPECT_NEAR(tint.b, 1, 1e-5f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
    world.Step(0.1);
    EXPECT_EQ(tint, (Color{0, 0.5f, 1, 0}));
}

struct TransformCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    Tween (*start)(Transform&);
    bool world;  // compare the world position rather than a local value
    bool scale;  // compare the local scale
    Vector3 expected;
};

void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformTween : public TweensTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTween, LandsOnItsEndAndLeavesTheOtherAxesAlone) {
    const TransformCase& c = GetParam();
    GameObject& parent = world.CreateObject("Parent");
    // The offset makes world and local positions differ: the box starts at local (1, 2, 3) but
    // world (11, 22, 3), so a helper that mixed up the two spaces would miss its expected value.
    parent.transform().localPosition({10, 20, 0});
    box.transform().SetParent(&parent.transform(), false);
    box.transform().localPosition({1, 2, 3});
    Tween tween = c.start(box.transform());
    world.Step(0.1);
    EXPECT_TRUE(tween.IsActive());
    world.Step(0.1);
    EXPECT_TRUE(tween.IsComplete());
    const Transform& t = box.transform();
    if (c.scale) {
        EXPECT_EQ(t.localScale(), c.expected);
    } else if (c.world) {
        // World positions are derived through the parent, so they get a small tolerance, while
        // local values are compared exactly.
        EXPECT_NEAR(t.position().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(t.position().y, c.expected.y, 1e-5f);
        EXPECT_NEAR(t.position().z, c.expected.z, 1e-5f);
    } else {
        EXPECT_EQ(t.localPosition(), c.expected);
    }
}

// Untouched axes keep their starting values in the space being compared: MoveX expects y = 20 + 2
// = 22, while LocalMoveX expects y = 2.
INSTANTIATE_TEST_SUITE_P(
    Helpers, TransformTween,
    ::testing::Values(TransformCase{"ScaleUniform",
                                    [](Transform& t) { return engine::DOScale(t, 2.0f, 0.2f); },
                                    false,
                                    true,
                                    {2, 2, 2}},
                      TransformCase{"ScaleVector",
                                    [](Transform& t) {
                                        return engine::DOScale(t, Vector3{2, 3, 1}, 0.2f);
                                    },
                                    false,
                                    true,
                                    {2, 3, 1}},
                      TransformCase{"Move",
                                    [](Transform& t) {
                                        return engine::DOMove(t, {4, 5, 6}, 0.2f);
                                    },
                                    true,
                                    false,
                                    {4, 5, 6}},
                      TransformCase{"MoveX",
                                    [](Transform& t) { return engine::DOMoveX(t, 7, 0.2f); },
                                    true,
                                    false,
                                    {7, 22, 3}},
                      TransformCase{"MoveY",
                                    [](Transform& t) { return engine::DOMoveY(t, 7, 0.2f); },
                                    true,
                                    false,
                                    {11, 7, 3}},
                      TransformCase{"MoveXAndY",
                                    [](Transform& t) {
                                        // This handle is dropped, yet its tween must keep running:
                                        // y has to reach 8 while the other tween moves x, so
                                        // neither may write back a stale value for the other's
                                        // axis.
                                        engine::DOMoveY(t, 8, 0.2f);
                                        return engine::DOMoveX(t, 7, 0.2f);
                                    },
                                    true,
                                    false,
                                    {7, 8, 3}},
                      TransformCase{"LocalMove",
                                    [](Transform& t) {
                                        return engine::DOLocalMove(t, {4, 5, 6}, 0.2f);
                                    },
                                    false,
                                    false,
                                    {4, 5, 6}},
                      TransformCase{"LocalMoveX",
                                    [](Transform& t) { return engine::DOLocalMoveX(t, 7, 0.2f); },
                                    false,
                                    false,
                                    {7, 2, 3}},
                      TransformCase{"LocalMoveY",
                                    [](Transform& t) { return engine::DOLocalMoveY(t, 7, 0.2f); },
                                    false,
                                    false,
                                    {1, 7, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses a bare world in which InstallTweens was not called. The helper still returns a handle that
// can be queried, but it is inactive, the scale stays at one and the reason goes to the log.
TEST(TransformTweens, WithoutATweenSystemNothingMovesAndTheLogSaysWhy) {
    World world;
    GameObject& box = world.CreateObject("Box");
    Tween tween = engine::DOScale(box.transform(), 2.0f, 0.1f);
    world.Step(0.2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(box.transform().localScale(), Vector3::One());
    EXPECT_TRUE(world.log().Contains("no Tweens system"));
}

}  // namespace
