/*
 * Runs Prefs::PopUp on a bare object in a test world and checks the scale it produces over time.
 * The fixture steps the world in fixed frames and records the x scale after each one, and
 * ExpectPop compares that series with the expected start, peak and settling point. Further tests
 * cover what a pop does to a tween already running on the object, to an inactive object and to a
 * null target. The world's log is attached to the debugger for the length of a test, so warnings
 * can be read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PopTimeline.h"
#include "ads/Debugger.h"
#include "core/Prefs.h"
#include "engine/TransformTweens.h"
#include "engine/Tweens.h"
#include "support/CaseNames.h"
#include "support/GameWorld.h"

namespace {

class PopUpTest : public GameWorldTest {
protected:
    void SetUp() override { Ombrix::Debugger::Attach(&world.log()); }
    // Detached after each test so that the debugger is not left pointing at the log of a world
    // that is gone.
    void TearDown() override { Ombrix::Debugger::Attach(nullptr); }

    /// Frames of 0.02 s for `seconds`, sampling the x scale of `t` before the first and after each.
    Samples Sample(engine::Transform& t, double seconds) {
        Samples out;
        const double t0 = world.time().time();
        out.emplace_back(0.0, t.localScale().x);
        // The division may land just under a whole number, so it is rounded, not truncated: 1.5 s
        // gives 75 frames, and 76 samples with the one at time 0.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            world.Step(kStep);
            out.emplace_back(world.time().time() - t0, t.localScale().x);
        }
        return out;
    }

    engine::Transform& Box(float scale) {
        engine::Transform& t = world.CreateObject("Box").transform();
        t.localScale({scale, scale, scale});
        return t;
    }
};

struct PopCase {
    const char* name;
    float scale;
    // True settles the object at the scale it already had, false at 1 on all axes.
    bool keepOrigScale;
    bool startFromZero;
    float delay;
    float from;
    float peak;
    float settle;
};

void PrintTo(const PopCase& c, std::ostream* os) {
    *os << c.name;
}

class PopUpShape : public PopUpTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(PopUpShape, GrowsPastItsTargetAndSettlesThenCallsBack) {
    const PopCase& c = GetParam();
    engine::Transform& box = Box(c.scale);
    int completed = 0;
    double completedAt = -1;
    Prefs::PopUp(&box, 1.2f, 0.5f, c.delay, c.keepOrigScale, c.startFromZero, [&] {
        ++completed;
        completedAt = world.time().time();
    });
    Samples s = Sample(box, 1.5);

    // The 0.5 repeats the duration passed to PopUp, and 0.1 is the time the move from peak to
    // settled size takes.
    ExpectPop({c.name, c.delay, 0.5, c.peak, 0.1, c.settle, c.from}, s);
    EXPECT_EQ(completed, 1);
    // Rounded twice because the second move starts on the frame that ended the first: a delay of
    // 0.3 peaks at 0.8 s and settles at 0.9 s.
    const double settleAt = FrameAtOrAfter(FrameAtOrAfter(c.delay + 0.5) + 0.1);
    EXPECT_NEAR(completedAt, settleAt, 1e-6);
    // The samples follow x alone, so y and z are checked here.
    EXPECT_EQ(box.localScale(), (engine::Vector3{c.settle, c.settle, c.settle}));
}

// The peak is 1.2 times the size settled at: 2 gives 2.4, 0.5 gives 0.6. In the last case the
// object starts at 2, above its peak, so the first move shrinks it to 1.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopUpShape,
    ::testing::Values(PopCase{"keeps scale 2", 2, true, false, 0, 2, 2.4f, 2},
                      PopCase{"keeps scale 0.5 from nothing", 0.5f, true, true, 0.3f, 0, 0.6f,
                              0.5f},
                      PopCase{"to 1 from nothing", 2, false, true, 0.2f, 0, 1.2f, 1},
                      PopCase{"to 1 from scale 2", 2, false, false, 0, 2, 1.2f, 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores, so "keeps scale 0.5 from
            // nothing" becomes "keeps_scale_0_5_from_nothing".
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

struct KillCase {
    bool keepOrigScale;
    bool earlierTweenRunsOn;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << (c.keepOrigScale ? "keeping the scale" : "to the natural size");
}

class PopUpEarlierTween : public PopUpTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(PopUpEarlierTween, IsStoppedWhereItIsOnlyWhenTheTargetIsTheNaturalSize) {
    const KillCase& c = GetParam();
    engine::Transform& box = Box(1);
    // An unrelated tween on the same object, which a pop to (1, 1, 1) must stop.
    float unrelated = 0;
    int earlierDone = 0;
    world.System<engine::Tweens>()
        ->To(
            &box.gameObject(), [&] { return unrelated; }, [&](float v) { unrelated = v; }, 1.0f,
            2.0f)
        .OnComplete([&] { ++earlierDone; });
    // Stops a quarter of the way through the two-second tween, so that being stopped and running
    // on give different values.
    world.Run(0.5, kStep);
    const float stoppedAt = unrelated;

    Prefs::PopUp(&box, 1.2f, 0.5f, 0, c.keepOrigScale, false);
    // Longer than the 1.5 s the earlier tween has left, so it completes here unless the pop
    // stopped it.
    world.Run(2.5, kStep);
    EXPECT_EQ(earlierDone, c.earlierTweenRunsOn ? 1 : 0);
    if (c.earlierTweenRunsOn) {
        EXPECT_FLOAT_EQ(unrelated, 1.0f);
    } else {
        EXPECT_FLOAT_EQ(unrelated, stoppedAt);
    }
    EXPECT_EQ(box.localScale(), engine::Vector3::One());
}

INSTANTIATE_TEST_SUITE_P(Cases, PopUpEarlierTween,
                         ::testing::Values(KillCase{true, true}, KillCase{false, false}),
                         NamedAsPrinted());

TEST_F(PopUpTest, MakesAnInactiveObjectActive) {
    engine::Transform& box = Box(1);
    box.gameObject().SetActive(false);
    Prefs::PopUp(&box, 1.2f, 0.2f);
    // Checked before any frame runs: the call itself activates the object.
    EXPECT_TRUE(box.gameObject().activeSelf());
    world.Run(0.5, kStep);
    EXPECT_EQ(box.localScale(), engine::Vector3::One());
}

TEST_F(PopUpTest, AMissingObjectIsOnlyAWarning) {
    bool called = false;
    Prefs::PopUp(nullptr, 1.2f, 0.5f, 0, true, false, [&] { called = true; });
    world.Run(1.0, kStep);

    // Asserted, since the next lines index the first entry.
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Lines()[0].level, engine::Log::Level::Warning);
    EXPECT_EQ(world.log().Lines()[0].text, "Popup Object is null");
    EXPECT_FALSE(called);
    EXPECT_EQ(world.System<engine::Tweens>()->ActiveCount(), 0u);
}

}  // namespace
