/*
 * Checks when coroutines started on a component resume, what stops them, and how the time scale
 * affects game time, physics steps and real-time waits. The routines of `Waiter` note the frame
 * and time after their waits. The tests step a World by hand with fixed step lengths and compare
 * the notes, or a recorder's journal, with counts worked out beforehand.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::Routine;
using engine::World;

namespace {

/// A component whose routine notes the game frame and time of each resumption.
struct Waiter : engine::Component {
    ENGINE_COMPONENT(Waiter)
public:
    std::vector<double> resumedAt;
    std::vector<std::int64_t> resumedFrames;

    Routine WaitGame(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await engine::WaitForSeconds(seconds);
            Note();
        }
    }
    Routine WaitReal(double seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        Note();
    }
    // Has no end of its own: it goes on until something outside stops it.
    Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            Note();
        }
    }
    // Both lists grow together, so index i in each describes the same resumption.
    void Note() {
        resumedAt.push_back(Time().time());
        resumedFrames.push_back(Time().frameCount());
    }
};

}  // namespace

TEST(Routine, GameTimeWaitResumesOnFirstFrameAtOrAfterItsTime) {
    World world;
    Waiter& w = world.CreateObject("A").AddComponent<Waiter>();
    world.Step(0.03);  // t = 0.03
    w.StartCoroutine(w.WaitGame(1.0, 1));
    world.Run(2.0, 0.02);
    ASSERT_EQ(w.resumedAt.size(), 1u);
    EXPECT_GE(w.resumedAt[0] + engine::Clock::kTimeEpsilon, 1.03);
    EXPECT_LT(w.resumedAt[0], 1.03 + 0.02);
    // The 0.03 step was frame 1. The wait is due at 0.03 + 1.0 = 1.03, which 50 more steps of 0.02
    // reach, hence frame 51.
    EXPECT_EQ(w.resumedFrames[0], 1 + 50);
}

TEST(Routine, ZeroWaitResumesNextFrameNotTheSameOne) {
    World world;
    Waiter& w = world.CreateObject("A").AddComponent<Waiter>();
    world.Step(0.02);
    w.StartCoroutine(w.WaitGame(0.0, 2));
    EXPECT_TRUE(w.resumedFrames.empty());
    world.Step(0.02);
    world.Step(0.02);
    // Each zero wait costs a frame: started after frame 1, the two waits end in frames 2 and 3,
    // not both in frame 2.
    EXPECT_EQ(w.resumedFrames, (std::vector<std::int64_t>{2, 3}));
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedAndDoesNotComeBack) {
    World world;
    engine::GameObject& object = world.CreateObject("A");
    Waiter& w = object.AddComponent<Waiter>();
    w.StartCoroutine(w.EveryFrame());
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(w.resumedFrames.size(), 2u);
    object.SetActive(false);
    world.Step(0.02);
    object.SetActive(true);
    // Five more frames with the object active again add no note: the routine was ended, not
    // paused.
    world.Run(0.1, 0.02);
    EXPECT_EQ(w.resumedFrames.size(), 2u);
}

TEST(Routine, StopsWhenAParentIsDeactivated) {
    World world;
    engine::GameObject& parent = world.CreateObject("P");
    Waiter& w = world.CreateObject("C", &parent.transform()).AddComponent<Waiter>();
    w.StartCoroutine(w.EveryFrame());
    world.Step(0.02);
    // No step runs between these two calls, so the stop has to take effect within
    // SetActive(false); a check made at the next frame would find the parent active again.
    parent.SetActive(false);
    parent.SetActive(true);
    world.Run(0.1, 0.02);
    EXPECT_EQ(w.resumedFrames.size(), 1u);
}

TEST(Routine, StopsWhenItsObjectIsDestroyed) {
    World world;
    engine::GameObject& object = world.CreateObject("A");
    Waiter& w = object.AddComponent<Waiter>();
    w.StartCoroutine(w.WaitGame(0.1, 5));
    world.Step(0.02);
    // The first wait ends only at 0.1, so at 0.02 a suspended routine is still pending.
    world.Destroy(object);
    world.Run(1.0, 0.02);  // a resumed frame would touch freed memory: the sanitizer build knows
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Routine, StopByHandleAndStopAll) {
    World world;
    Waiter& w = world.CreateObject("A").AddComponent<Waiter>();
    auto first = w.StartCoroutine(w.EveryFrame());
    w.StartCoroutine(w.WaitGame(0.05, 10));
    world.Step(0.02);
    w.StopCoroutine(first);
    world.Step(0.02);
    world.Step(0.02);  // t = 0.06: the timed routine resumes once
    // The every-frame routine notes frame 1 and is then stopped. The 0.05 wait is not yet over at
    // 0.02 or 0.04, and ends at 0.06, in frame 3.
    EXPECT_EQ(w.resumedFrames, (std::vector<std::int64_t>{1, 3}));
    w.StopAllCoroutines();
    world.Run(1.0, 0.02);
    EXPECT_EQ(w.resumedFrames.size(), 2u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    World world;
    engine::GameObject& object = world.CreateObject("A");
    Waiter& w = object.AddComponent<Waiter>();
    object.SetActive(false);
    EXPECT_FALSE(w.StartCoroutine(w.EveryFrame()));
    EXPECT_EQ(world.log().Errors().size(), 1u);
}

TEST(TimeScale, ZeroStopsGameTimeButNotRealTimeWaits) {
    World world;
    Waiter& game = world.CreateObject("G").AddComponent<Waiter>();
    Waiter& real = world.CreateObject("R").AddComponent<Waiter>();
    world.time().timeScale(0);
    game.StartCoroutine(game.WaitGame(0.5, 1));
    real.StartCoroutine(real.WaitReal(0.5));
    world.Run(1.0, 0.02);
    EXPECT_DOUBLE_EQ(world.time().time(), 0.0);
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.0f);
    EXPECT_NEAR(world.time().realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_TRUE(game.resumedAt.empty());
    ASSERT_EQ(real.resumedFrames.size(), 1u);
    // Frames still pass at scale 0: 25 steps of 0.02 make up the 0.5 real seconds.
    EXPECT_EQ(real.resumedFrames[0], 25);
}

TEST(TimeScale, FixedStepsFollowGameTime) {
    World world;
    std::vector<std::string> journal;
    world.CreateObject("A").AddComponent<enginetest::Recorder>(journal, "a");
    world.time().timeScale(0.5f);
    world.Run(1.0, 0.02);  // half a second of game time: 25 physics steps
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:FixedUpdate"), 25);
}
