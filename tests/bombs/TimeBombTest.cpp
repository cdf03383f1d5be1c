/*
 * Sets, counts down, blasts, reloads and leaves the shipped time bombs, all in simulated frames. A
 * digital bomb is read through its two text fields and a clock bomb through its needle, where six
 * degrees stand for a second. Clock and ShownAfter work out the expected readings apart from the
 * handler, while ticks and vibrations are counted from the world's trace. A changed setting is
 * read only after Settle or further frames, because the digital display is written on a later
 * step.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "BombWorld.h"
#include "support/CaseNames.h"

namespace {

// Both are indices into kTimeBombFiles and depend on the order of that list.
constexpr int kC4 = 0;          // digital
constexpr int kAlarmClock = 2;  // clock

/// The display of a digital bomb as a player reads it: "MM:SS".
std::string Reading(const BS_TimeBombHandler& bomb) {
    // The minutes field carries the colon itself, as in "60:" beside "00".
    return bomb.countDownMinutes->text + bomb.countDownSeconds->text;
}
std::string Clock(int seconds) {
    char text[16];
    // Minutes are not wrapped into hours, so 3600 gives 60:00, the highest setting.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}
/// What a digital bomb set to `set` seconds shows after `ticks` ticks: a second less a tick,
/// except that a whole minute above nothing is never shown, the second below it is at once.
int ShownAfter(int set, int ticks) {
    // From 65, four ticks give 61, and the fifth reaches 60 and gives 59 at once. From 60 nothing
    // is skipped, since the first tick already gives 59.
    int shown = set;
    for (int tick = 0; tick < ticks; ++tick) {
        --shown;
        if (shown > 0 && shown % 60 == 0) {
            --shown;
        }
    }
    return shown;
}

class TimeBomb : public BombWorld {
protected:
    /// Frames enough for a physics step to write what the bomb holds now.
    void Settle() { Frames(2); }
};

TEST_F(TimeBomb, AReloadedDigitalBombShowsTenSecondsAndWritesBothFieldsOnTheNextStep) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    Settle();
    EXPECT_EQ(Reading(bomb), "00:10");
    // Moves the setting to 15 seconds, so that the reload has something to undo.
    bomb.AddTime();
    Settle();
    bomb._reloadBomb();
    // The reload writes bare numbers, without padding or colon; the two-digit form comes back with
    // the next step.
    EXPECT_EQ(bomb.countDownMinutes->text, "0");
    EXPECT_EQ(bomb.countDownSeconds->text, "10");
    Settle();
    EXPECT_EQ(Reading(bomb), "00:10");
    EXPECT_TRUE(bomb.buttons->activeSelf());
    EXPECT_TRUE(ui().gamePlayTimeBomb->activeSelf());
}

TEST_F(TimeBomb, AReloadedClockBombHasItsNeedleAtTenSeconds) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kAlarmClock);
    // Ten seconds at six degrees each, with more time turning the needle further below zero.
    EXPECT_FLOAT_EQ(bomb.needle->transform().localRotation(), -60);
    EXPECT_TRUE(bomb.buttons->activeSelf());
}

TEST_F(TimeBomb, AddingTimeClimbsInFiveSecondStepsAndStopsAtSixtyMinutes) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    int seconds = 10;
    // From 10 it takes 718 presses to reach 3600, (3600 - 10) / 5, so the last two press against
    // the stop.
    for (int press = 1; press <= 720; ++press) {
        bomb.AddTime();
        Settle();
        seconds = std::min(seconds + 5, 3600);
        ASSERT_EQ(Reading(bomb), Clock(seconds)) << "after press " << press;
    }
    EXPECT_EQ(bomb.countDownMinutes->text, "60:");
    EXPECT_EQ(bomb.countDownSeconds->text, "00");
}

TEST_F(TimeBomb, TakingTimeAwayGoesDownInFiveSecondStepsAndStopsAtNothing) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    // Eleven presses set 10 + 55 = 65 seconds, so the way down also crosses a whole minute.
    for (int press = 0; press < 11; ++press) {
        bomb.AddTime();
    }
    Settle();
    ASSERT_EQ(Reading(bomb), "01:05");
    int seconds = 65;
    // Thirteen presses use up the 65 seconds and the last three must leave the display at 00:00.
    for (int press = 1; press <= 16; ++press) {
        bomb.DecreaseTime();
        Settle();
        seconds = std::max(seconds - 5, 0);
        EXPECT_EQ(Reading(bomb), Clock(seconds)) << "after press " << press;
    }
}

TEST_F(TimeBomb, TheNeedleTurnsThirtyDegreesAStepBetweenNothingAndAFullTurn) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kAlarmClock);
    float angle = -60;
    // Ten presses take the needle from -60 to -360, and two more must not turn it past the full
    // turn.
    for (int press = 1; press <= 12; ++press) {
        bomb.AddClockTime();
        Settle();
        angle = std::max(angle - 30, -360.0f);
        ASSERT_FLOAT_EQ(bomb.needle->transform().localRotation(), angle) << "more, press " << press;
    }
    // Twelve presses bring it back from -360 to 0, and two more must leave it there.
    for (int press = 1; press <= 14; ++press) {
        bomb.DecreaseClockTime();
        Settle();
        angle = std::min(angle + 30, 0.0f);
        ASSERT_FLOAT_EQ(bomb.needle->transform().localRotation(), angle) << "less, press " << press;
    }
}

// ---- the countdown ------------------------------------------------------------------------

struct CountdownCase {
    const char* name;
    int item;
    int more;  // presses of the "+" button after the reload
    int less;  // presses of the "-" button after that
    /// The seconds from the start to the blast, each of them a tick.
    int seconds;
};

void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << c.name;
}

class Countdown : public TimeBomb, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, TicksOnceASecondAndBlastsExactlyAtZero) {
    const CountdownCase& c = GetParam();
    BS_TimeBombHandler& bomb = PlayTimeBomb(c.item);
    const std::string tickSlot = bomb.isClock ? "ClockTick" : "DigitalTick";
    for (int i = 0; i < c.more; ++i) {
        // The buttons' operations are called by name, and a call that reports failure ends the
        // case, as later readings would rest on a setting that was not made.
        ASSERT_TRUE(bomb.CallOperation(bomb.isClock ? "AddClockTime" : "AddTime"));
    }
    for (int i = 0; i < c.less; ++i) {
        ASSERT_TRUE(bomb.CallOperation(bomb.isClock ? "DecreaseClockTime" : "DecreaseTime"));
    }
    Settle();
    // What the bomb is set to, which can be more than the seconds it runs: set to 120 it blasts
    // after 119, because 60 is skipped on the way.
    const int set = bomb.minutes() * 60 + bomb.countDown();
    world.trace().Clear();
    const double start = world.time().time();
    ASSERT_TRUE(bomb.CallOperation(bomb.isClock ? "StartClockCountDown" : "StartCountDown"));
    EXPECT_FALSE(bomb.buttons->activeSelf()) << "the buttons go once it counts";

    for (int tick = 0; tick < c.seconds; ++tick) {
        // The first tick comes with the start and not a second after it, so at half past each
        // second tick + 1 ticks have been heard. Standing midway also keeps the reading clear of
        // the frame in which a tick falls.
        RunUntil(start + tick + 0.5);
        ASSERT_TRUE(bomb.gameObject().activeSelf()) << tick + 0.5 << " s in";
        const int left = c.seconds - tick - 1;
        if (bomb.isClock) {
            // With ten seconds set, the first tick leaves nine, so the needle stands at -54.
            EXPECT_FLOAT_EQ(bomb.needle->transform().localRotation(), -6.0f * left)
                << tick + 0.5 << " s in";
        } else {
            EXPECT_EQ(Reading(bomb), Clock(ShownAfter(set, tick + 1))) << tick + 0.5 << " s in";
        }
        EXPECT_EQ(HeardFrom(tickSlot).size(), static_cast<std::size_t>(tick + 1));
        EXPECT_EQ(VibrationsOf(HapticsManager::kMediumMs), static_cast<std::size_t>(tick + 1));
    }
    // A bomb set to nothing gets no frame between its start and the checks below, so it has to
    // blast within the start call itself.
    if (c.seconds > 0) {
        RunUntil(start + c.seconds - kFrame);
        EXPECT_TRUE(bomb.gameObject().activeSelf()) << "a frame before zero";
        EXPECT_FALSE(blast().isPlaying());
        RunUntil(start + c.seconds);
    }
    EXPECT_FALSE(bomb.gameObject().activeSelf()) << "at zero";
    EXPECT_TRUE(blast().isPlaying());
    const std::vector<std::string> ticks = HeardFrom(tickSlot);
    EXPECT_EQ(ticks.size(), static_cast<std::size_t>(c.seconds));
    for (const std::string& clip : ticks) {
        EXPECT_EQ("sounds/bombs/" + clip + ".json", bomb.tickSound->path()) << "its own tick";
    }
    EXPECT_EQ(VibrationsOf(HapticsManager::kMediumMs), static_cast<std::size_t>(c.seconds));
}

// The seconds are the setting less one for each whole minute skipped. Ten presses set 60, where
// none is lost; 22 set 120 and lose 60, giving 119; 23 set 125 and lose both 120 and 60, giving
// 123. A clock bomb skips nothing, so a full turn of ten presses lasts 60.
INSTANTIATE_TEST_SUITE_P(
    Settings, Countdown,
    ::testing::Values(CountdownCase{"digital as reloaded", kC4, 0, 0, 10},
                      CountdownCase{"digital set to five seconds", kC4, 0, 1, 5},
                      CountdownCase{"digital set to nothing", kC4, 0, 2, 0},
                      CountdownCase{"digital set to a minute", kC4, 10, 0, 60},
                      CountdownCase{"digital set past a minute", kC4, 11, 0, 64},
                      CountdownCase{"digital set to two minutes", kC4, 22, 0, 119},
                      CountdownCase{"digital set past two minutes", kC4, 23, 0, 123},
                      CountdownCase{"clock as reloaded", kAlarmClock, 0, 0, 10},
                      CountdownCase{"clock set to five seconds", kAlarmClock, 0, 1, 5},
                      CountdownCase{"clock set to nothing", kAlarmClock, 0, 2, 0},
                      CountdownCase{"clock set to a full turn", kAlarmClock, 10, 0, 60}),
    NamedAsPrinted());

TEST_F(TimeBomb, ATickReachingAWholeMinuteShowsTheSecondBelowItAtOnce) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    for (int i = 0; i < 11; ++i) {
        bomb.AddTime();
    }
    const double start = world.time().time();
    bomb.StartCountDown();
    std::vector<std::string> shown;
    // Set to 65, the bomb has ticked four times just after 3 s and shows 61. The tick at 4 s
    // reaches 60 and must already read 59 one frame later.
    for (int tick = 3; tick <= 6; ++tick) {
        RunUntil(start + tick + kFrame);
        shown.push_back(Reading(bomb));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"01:01", "00:59", "00:58", "00:57"}))
        << "01:00 is never shown, not even for a frame";
}

TEST_F(TimeBomb, StartedAtAWholeNumberOfMinutesItShowsTheSecondBelowAtOnce) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    for (int i = 0; i < 22; ++i) {
        bomb.AddTime();
    }
    Settle();
    ASSERT_EQ(Reading(bomb), "02:00");
    bomb.StartCountDown();
    // One frame is enough, because the first tick comes with the start and takes 120 to 119.
    Frames(1);
    EXPECT_EQ(Reading(bomb), "01:59");
}

TEST_F(TimeBomb, WithVibrationSwitchedOffItTicksAndBlastsWithoutVibrating) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    // Switched off before the start, because the first tick would otherwise vibrate at once.
    Prefs::HapticsToggle(false);
    bomb.StartCountDown();
    Seconds(10.5);
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    EXPECT_EQ(HeardFrom("DigitalTick").size(), 10u);
    EXPECT_EQ(world.trace().Count("vibrate"), 0u);
}

TEST_F(TimeBomb, LeftWhileCountingItNeverTicksOrBlastsAgainAndItsSoundsStop) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    bomb.StartCountDown();
    Seconds(3.5);
    ui().IfExistingTimeBomb();
    EXPECT_TRUE(bomb.gameObject().IsDestroyed());
    EXPECT_FALSE(bank().sounds[BS_SoundManager::kDigitalTick]->isPlaying());
    const std::size_t ticks = HeardFrom("DigitalTick").size();
    // Some 6.5 seconds were left on the count, so ten are enough for a countdown still running to
    // tick on and blast.
    Seconds(10);
    EXPECT_EQ(HeardFrom("DigitalTick").size(), ticks);
    EXPECT_FALSE(blast().isPlaying());
    EXPECT_FALSE(ui().reloadTimeBomb->activeSelf());
}

TEST_F(TimeBomb, SetUpAgainWhileCountingItStopsCountingAndWaitsToBeSet) {
    BS_TimeBombHandler& bomb = PlayTimeBomb(kC4);
    bomb.StartCountDown();
    Seconds(3.5);
    MS_GameManger::Instance->ReloadGun();
    const std::size_t ticks = HeardFrom("DigitalTick").size();
    // Longer than the 6.5 seconds left of the old count, so a countdown that survived the set-up
    // would have ticked on and taken the bomb away.
    Seconds(12);
    EXPECT_EQ(HeardFrom("DigitalTick").size(), ticks);
    EXPECT_TRUE(bomb.gameObject().activeSelf());
    EXPECT_EQ(Reading(bomb), "00:10");
    EXPECT_TRUE(bomb.buttons->activeSelf());
}

}  // namespace
