/*
 * Moves the lighter's lid by finger, shake and spring, holds the phone at a slant, and checks what
 * follows for the flame, the clicks and the fuel. The lid's x position is what the rest hangs on:
 * 0 is shut, SS_LighterTop::kOpenX is open, and the flame lights at a threshold in between. Sounds
 * are checked by counting plays and stops, which catches a clip restarted every frame as well as
 * one that never starts. Most tests go through DragTo(), which leaves the lid to its spring.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "SmokingWorld.h"
#include "support/CaseNames.h"

namespace {

class ALighter : public SmokingWorld {
protected:
    ALighter() : lighter(Lighter()), lid(*SS_LighterTop::Inst) {}

    float LidX() const { return lid.transform().position().x; }
    /// Where the finger takes the lid: over its middle, `x` along its track.
    engine::Vector2 OnLid(float x) const { return ScreenAt({x, 0.4f, 0}); }
    /// Drags the lid from where it stands to `x` and lets go.
    void DragTo(float x) {
        Hold(OnLid(LidX()));
        Frames(2);
        for (int i = 1; i <= 10; ++i) {
            // The way still to go is measured from where the lid is now, not from where it began.
            // From 0 to 1.3 the first step aims at 0.13 and, if the lid has got there, the second
            // at 0.13 + 1.17 x 0.2 = 0.364; the tenth aims at `x` itself.
            Move(OnLid(LidX() + (x - LidX()) * static_cast<float>(i) / 10));
            Frames(1);
        }
        // The lid gets two frames to arrive, because where it is let go decides which way it
        // swings.
        Move(OnLid(x));
        Frames(2);
        Release(OnLid(x));
        Frames(1);
    }
    int Clicks() const { return Plays(SS_SoundManager::kLidClick); }

    // Declared before `lid` because members are initialised in this order: Lighter() has to run
    // before SS_LighterTop::Inst is dereferenced.
    SS_LighterHandler& lighter;
    SS_LighterTop& lid;
};

TEST_F(ALighter, TheFlameBurnsFromTheThresholdOn) {
    Hold(OnLid(0));
    Frames(2);
    // 1.15 stays dark and 1.25 burns, so the threshold lies between them. Going back to 1.1 puts
    // the flame out while the finger is still down.
    Move(OnLid(1.15f));
    Frames(3);
    EXPECT_FALSE(lighter.isFire);
    EXPECT_FALSE(lighter.fireGo->activeSelf());
    Move(OnLid(1.25f));
    Frames(3);
    EXPECT_TRUE(lighter.isFire);
    EXPECT_TRUE(lighter.fireGo->activeSelf());
    EXPECT_EQ(Plays(SS_SoundManager::kFlame), 1);
    EXPECT_TRUE(Playing(SS_SoundManager::kFlame));
    Move(OnLid(1.1f));
    Frames(3);
    EXPECT_FALSE(lighter.fireGo->activeSelf());
    EXPECT_FALSE(Playing(SS_SoundManager::kFlame));
    EXPECT_EQ(Stops(SS_SoundManager::kFlame), 1);
}

TEST_F(ALighter, ReleasedPastTheThresholdItSwingsOpenAndClicksOnceThenOnceWhenShut) {
    DragTo(1.3f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(LidX(), SS_LighterTop::kOpenX);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(lighter.fireGo->activeSelf());
    // The top has tilted with it, about -1.6 radians.
    EXPECT_NEAR(lid.top->transform().rotation(), -1.6f * 180 / 3.14159265f, 2);
    DragTo(0);
    Seconds(0.3);
    EXPECT_EQ(LidX(), 0);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(lighter.fireGo->activeSelf());
}

TEST_F(ALighter, ReleasedShortOfTheThresholdItFallsShutWithoutAClick) {
    DragTo(1.1f);
    Seconds(0.5);
    EXPECT_EQ(LidX(), 0);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(Plays(SS_SoundManager::kFlame), 0);
}

TEST_F(ALighter, AFingerAnywhereHoldsTheSpring) {
    DragTo(1.3f);
    Frames(1);
    // Taken one frame after the release, with the spring already free to pull; the finger must
    // freeze the lid at this place, short of the open end or not.
    const float x = LidX();
    Hold({100, 300});
    Seconds(0.3);
    EXPECT_FLOAT_EQ(LidX(), x);
    Release({100, 300});
    Seconds(0.3);
    EXPECT_FLOAT_EQ(LidX(), SS_LighterTop::kOpenX);
}

TEST_F(ALighter, AShakeOpensItAndOneASecondLaterShutsItButShakesCloserAreIgnored) {
    Shake();
    Seconds(0.4);
    EXPECT_FLOAT_EQ(LidX(), SS_LighterTop::kOpenX);
    EXPECT_EQ(Clicks(), 1) << "the click comes when the tween ends";
    EXPECT_TRUE(lighter.fireGo->activeSelf());
    Shake();  // 0.42 s after the first
    Seconds(0.3);
    EXPECT_FLOAT_EQ(LidX(), SS_LighterTop::kOpenX) << "too soon after the last shake";
    Seconds(0.4);
    // 1.1 s after the first shake but 0.7 s after the ignored one: an ignored shake does not start
    // the wait anew.
    Shake();  // over a second after the first
    Seconds(0.4);
    EXPECT_EQ(LidX(), 0);
    EXPECT_EQ(Clicks(), 2) << "one for the tween's end, none of its own on arrival";
    EXPECT_FALSE(lighter.fireGo->activeSelf());
}

// One slant of the phone. `name` becomes the end of the test's name through PrintTo and
// NamedAsPrinted, so it must differ from case to case.
struct Lean {
    const char* name;
    float sideways;  // g along the phone's x axis
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Lean.
void PrintTo(const Lean& lean, std::ostream* os) {
    *os << lean.name;
}

class ALeaningLighter : public ALighter, public ::testing::WithParamInterface<Lean> {};

// Only a finger, a shake, the spring and the module's buttons move the lid: a phone held at a
// slant, either way, neither slides it nor holds its spring.
TEST_P(ALeaningLighter, NeitherSlidesTheLidNorHoldsItsSpring) {
    // The slant is never taken back, so the drags below happen under it too.
    Tilt(GetParam().sideways);
    Seconds(1);
    EXPECT_EQ(LidX(), 0) << "shut, with no finger on it";
    EXPECT_FALSE(lighter.isFire);
    EXPECT_EQ(Plays(SS_SoundManager::kFlame), 0);
    EXPECT_EQ(Clicks(), 0);

    DragTo(1.1f);
    Seconds(0.3);
    EXPECT_EQ(LidX(), 0) << "let go short of the flame, it falls shut";
    DragTo(1.3f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(LidX(), SS_LighterTop::kOpenX) << "let go past it, it swings open";
    EXPECT_EQ(Clicks(), 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(LidX(), SS_LighterTop::kOpenX) << "and stays open";
    EXPECT_TRUE(lighter.fireGo->activeSelf());
    // The top still turns with the slider.
    EXPECT_NEAR(lid.top->transform().rotation(), -1.6f * 180 / 3.14159265f, 2);
}

INSTANTIATE_TEST_SUITE_P(Leans, ALeaningLighter,
                         ::testing::Values(Lean{"TwentyDegreesRight", 0.36f},
                                           Lean{"TwentyDegreesLeft", -0.36f},
                                           Lean{"OnItsRightSide", 0.95f},
                                           Lean{"OnItsLeftSide", -0.95f}),
                         NamedAsPrinted());

TEST_F(ALighter, TheFuelRunsOutPutsTheFlameOutAndLocksTheLid) {
    DragTo(1.3f);
    Seconds(0.5);
    ASSERT_TRUE(Playing(SS_SoundManager::kFlame));
    // 50 a second of a thousandth: 20 s from full.
    Seconds(18);
    // The drag and the half second after it count as well: after 18.5 s at most 1 - 18.5 x 0.05 =
    // 0.075 is left, and the next 1.5 s carry it past the 20 s.
    EXPECT_GT(fuel->fillAmount(), 0);
    EXPECT_TRUE(lighter.fireGo->activeSelf());
    Seconds(1.5);
    EXPECT_EQ(fuel->fillAmount(), 0);
    EXPECT_FALSE(lighter.fireGo->activeSelf());
    EXPECT_FALSE(Playing(SS_SoundManager::kFlame));
    EXPECT_EQ(Stops(SS_SoundManager::kFlame), 1);
    EXPECT_TRUE(reloadLighter->activeSelf());
    EXPECT_FALSE(lid.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());

    // Locked: a finger does not move it.
    DragTo(0);
    EXPECT_FLOAT_EQ(LidX(), SS_LighterTop::kOpenX);

    ui->RechargeLighter();
    ui->ReloadSmokingPanel();
    Frames(3);
    // Near 1 rather than equal to it, since the gauge has been falling again for three frames.
    EXPECT_NEAR(fuel->fillAmount(), 1, 0.01f);
    EXPECT_TRUE(lid.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(lighter.fireGo->activeSelf()) << "refilled, the open lighter burns again";
    EXPECT_EQ(Plays(SS_SoundManager::kFlame), 2);
}

TEST_F(ALighter, WhileTheModuleLoadsTheFuelHoldsButTheFlameStillFollowsTheLid) {
    MS_GameManger::LoadingOn = true;
    DragTo(1.3f);
    Seconds(2);
    // Exactly full: without the loading flag two seconds would have cost 2 x 0.05 = 0.1.
    EXPECT_EQ(fuel->fillAmount(), 1);
    EXPECT_TRUE(lighter.fireGo->activeSelf());
}

TEST_F(ALighter, ItsOwnRateIsTheOneTheGaugeFollows) {
    // 100 thousandths a second is 0.1, so five seconds take half. The lid is never opened here, so
    // the gauge falls with the lid shut as well.
    lighter.ownDrainPer = 100;
    lighter.Reload();
    Seconds(5);
    EXPECT_NEAR(fuel->fillAmount(), 0.5f, 0.01f);
}

}  // namespace
