/*
 * Drives a gun through its three ways of firing (single taps, automatic fire while held, and
 * shakes of the phone) and checks on which frames it shoots. Each test spawns a gun in a
 * FirearmWorld, chooses mode 0, 1 or 2 in that order, feeds touches or acceleration, and steps the
 * world by frames. Results are then read back as shot frames, sounds, bullet counts and flashlight
 * calls. Timing is checked in whole frames, so the expected numbers depend on the frame length as
 * well as on the gun's delay.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "firearms/FirearmWorld.h"
#include "support/CaseNames.h"

namespace {

// ---- automatic fire -------------------------------------------------------------------------

struct AutoFireCase {
    GunClass type;
    WeaponType kind;
    int firePerMinute;
    int framesPerSecond;
    /// The kind's cycle: the delay is this many seconds over the shots per minute.
    int delayNumerator;
    /// Frames from one automatic shot to the next, worked out by hand: the fewest whole frames
    /// that add up to the delay, and the one after them.
    int spacing;
};

// This text also becomes the test's name. The kind, numerator and spacing are not in it, so two
// cases that agree in class, rate and frame rate would print alike, and GoogleTest requires
// distinct names within a suite.
std::ostream& operator<<(std::ostream& os, const AutoFireCase& c) {
    return os << GunClassName(c.type) << " at " << c.firePerMinute << "/min, " << c.framesPerSecond
              << " fps";
}

class AutoFire : public FirearmWorld, public ::testing::WithParamInterface<AutoFireCase> {};

TEST_P(AutoFire, HoldingFiresTheMagazineAtTheKindsRateThenAsksForAReloadOnce) {
    const AutoFireCase& c = GetParam();
    GunDesign design = Gun(c.type, c.firePerMinute);
    design.kind = c.kind;
    FirearmHandler& gun = Spawn(design);
    // Divides as floats to match the delay's own type. For 120 shots a minute and a numerator of
    // 60 this is 0.5 s.
    EXPECT_FLOAT_EQ(gun.delayPerFire(),
                    static_cast<float>(c.delayNumerator) / static_cast<float>(c.firePerMinute));
    ChooseMode(1);
    const double frameSeconds = 1.0 / c.framesPerSecond;
    const int spacing = c.spacing;

    // The frame counter names the last finished frame, so the first step after Hold is the next
    // number.
    const std::int64_t firstHeld = frame() + 1;
    Hold();
    int panelOpenings = 0;
    // Runs well past the last bullet, to give an empty gun time to ask for a reload twice. With 5
    // bullets and a spacing of 31, the last shot falls on step 1 + 4 * 31 = 125 of 279.
    for (int i = 0; i < spacing * (design.bulletsCount + 4); ++i) {
        world.Step(frameSeconds);
        if (reloadPanel().isActive) {
            ++panelOpenings;
            // The player closes it without reloading; the gun must not ask again.
            reloadPanel().ClosePanel();
        }
    }

    const std::vector<std::int64_t> shots = ShotFrames();
    ASSERT_EQ(shots.size(), static_cast<std::size_t>(design.bulletsCount));
    EXPECT_EQ(shots[0], firstHeld);  // a loaded gun fires at once
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i] - shots[i - 1], spacing) << "between shots " << i - 1 << " and " << i;
    }
    EXPECT_EQ(SoundsOf(GunPath() + "/Shot").size(), shots.size());
    EXPECT_EQ(gun.remainingBulletCount(), 0);
    EXPECT_EQ(bulletText(), "x0");
    EXPECT_EQ(panelOpenings, 1);
    // Closing the panel is not a reload: the gun stays empty and unloaded, though the finger is
    // still down.
    EXPECT_FALSE(gun.reloaded());
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(world.log().Errors().empty()) << world.log().Errors().front();
}

// The cases sit in groups around whole frame counts, where float rounding could tip the result. At
// 60 fps, 1199 a minute gives 60 / 1199 * 60 = 3.0025 frames, so 4 pass and the shot comes on the
// 5th; 1200 gives exactly 3, so it comes on the 4th.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AutoFire,
    ::testing::Values(
        // 0.5 s: 30 frames.
        AutoFireCase{GunClass::Muzzle, WeaponType::HandGun, 120, 60, 60, 31},
        // 0.545 s: 32.7 frames, so 33.
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 110, 60, 60, 34},
        // 0.5 s: 25 frames of 1/50 s, whose float length is a little under 0.02 s.
        AutoFireCase{GunClass::Muzzle, WeaponType::HandGun, 120, 50, 60, 26},
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 600, 60, 60, 7},
        // A delay a hair past a whole number of frames waits for one frame more; one exactly
        // on it or a hair short of it does not.
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 1199, 60, 60, 5},    // 3.0025 frames
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 1200, 60, 60, 4},    // 3
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 1201, 60, 60, 4},    // 2.9975
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 1799, 60, 60, 4},    // 2.0011
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 3599, 60, 60, 3},    // 1.00028
        AutoFireCase{GunClass::Muzzle, WeaponType::Rifles, 3600, 60, 60, 2},    // 1
        AutoFireCase{GunClass::Muzzle, WeaponType::HandGun, 899, 75, 60, 7},    // 5.0056
        AutoFireCase{GunClass::Muzzle, WeaponType::HandGun, 900, 75, 60, 6},    // 5
        AutoFireCase{GunClass::Muzzle, WeaponType::HandGun, 1439, 144, 60, 8},  // 6.0042
        AutoFireCase{GunClass::Muzzle, WeaponType::HandGun, 1440, 144, 60, 7},  // 6
        // 1 s.
        AutoFireCase{GunClass::Artillery, WeaponType::Artillery, 120, 60, 120, 61},
        // 1.333 s: 66.7 frames of 1/50 s, so 67.
        AutoFireCase{GunClass::Artillery, WeaponType::Artillery, 90, 50, 120, 68},
        AutoFireCase{GunClass::Artillery, WeaponType::Artillery, 5999, 50, 120, 3},  // 1.00017
        AutoFireCase{GunClass::Artillery, WeaponType::Artillery, 6000, 50, 120, 2},  // 1
        // 0.667 s: 40 frames.
        AutoFireCase{GunClass::SciFi, WeaponType::SciGun, 120, 60, 80, 41},
        AutoFireCase{GunClass::SciFi, WeaponType::SciGun, 120, 30, 80, 21},
        AutoFireCase{GunClass::SciFi, WeaponType::SciGun, 4799, 60, 80, 3},   // 1.0002
        AutoFireCase{GunClass::SciFi, WeaponType::SciGun, 4800, 60, 80, 2}),  // 1
    [](const ::testing::TestParamInfo<AutoFireCase>& info) {
        std::ostringstream text;
        text << info.param;
        return TestNameOf(text.str());
    });

class FireModes : public FirearmWorld {};

// A reload sets the countdown to zero, so the gun does not wait out the rest of its delay: the
// second shot comes 11 frames after the first instead of 31. The timer reads above 0.3 beforehand
// because about ten frames of 1/60 s have gone from 0.5 s.
TEST_F(FireModes, ReloadDuringAutomaticFireLetsTheNextHeldFrameFire) {
    FirearmHandler& gun = Spawn(Gun(GunClass::Muzzle));
    ChooseMode(1);
    Hold();
    Frames(1);
    const std::int64_t first = frame();
    Frames(10);
    ASSERT_EQ(Shots(), 1u);
    EXPECT_GT(gun.autoFireTimer(), 0.3f);

    ui().ReloadCurrentGun();  // the reload panel's button
    EXPECT_EQ(gun.autoFireTimer(), 0.0f);
    EXPECT_EQ(gun.remainingBulletCount(), 5);
    EXPECT_EQ(bulletText(), "x5");
    Frames(1);

    ASSERT_EQ(ShotFrames(), (std::vector<std::int64_t>{first, first + 11}));
    EXPECT_EQ(gun.remainingBulletCount(), 4);
    EXPECT_EQ(bulletText(), "x4");
}

// The countdown moves only on held frames, so the hundred released ones neither shorten it nor
// start it afresh. Ten held frames before the release and twenty after it make up the thirty.
TEST_F(FireModes, ReleasingFreezesTheCountdownUntilTheNextHold) {
    Spawn(Gun(GunClass::Muzzle));
    ChooseMode(1);
    Hold();
    Frames(11);  // the shot, then ten frames of countdown
    Release();
    Frames(100);
    EXPECT_EQ(Shots(), 1u);

    // Twenty more held frames complete the thirty of the delay; the next one fires.
    Hold();
    Frames(20);
    EXPECT_EQ(Shots(), 1u);
    Frames(1);
    EXPECT_EQ(Shots(), 2u);
}

// ---- shake --------------------------------------------------------------------------------

struct ShakeCase {
    const char* name;
    /// Frames, counted from the first shake, on which the phone reads `strength`.
    std::vector<int> shakeFrames;
    // The length of this vector decides, not any one axis: {2, -2, 1} has length sqrt(4 + 4 + 1) =
    // 3 and fires just as {0, -3, 0} does.
    engine::Vector3 strength;
    std::vector<int> expectedShotFrames;
};

// Gives 0 up to count - 1, and an empty list for zero or less.
std::vector<int> Range(int count) {
    std::vector<int> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(i);
    }
    return frames;
}

std::ostream& operator<<(std::ostream& os, const ShakeCase& c) {
    return os << c.name;
}

class Shake : public FirearmWorld, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, FiresOncePerCooldownAtThreeG) {
    const ShakeCase& c = GetParam();
    Spawn(Gun(GunClass::Muzzle));
    ChooseMode(2);
    Seconds(0.6);  // the cooldown counts from the start of the game
    // Taken after the wait, so that frame 0 of a case is the first step of the loop below and
    // shots can be compared as offsets from it.
    const std::int64_t start = frame() + 1;
    // Takes the last entry as the latest shake, so shakeFrames must be in ascending order. An
    // empty list is handled apart because back() needs at least one element.
    const int last = c.shakeFrames.empty() ? 0 : c.shakeFrames.back();
    // The 40 extra frames outlast the 30-frame cooldown, so a shot that was merely delayed would
    // still be caught.
    for (int f = 0; f <= last + 40; ++f) {
        const bool shaken =
            std::find(c.shakeFrames.begin(), c.shakeFrames.end(), f) != c.shakeFrames.end();
        // Between shakes the phone reads a plain 1 g downwards, so each shake ends as soon as its
        // frame is over.
        world.input().FeedAcceleration(shaken ? c.strength : engine::Vector3{0, -1, 0});
        Frames(1);
    }
    std::vector<int> shots;
    for (std::int64_t f : ShotFrames()) {
        shots.push_back(static_cast<int>(f - start));
    }
    EXPECT_EQ(shots, c.expectedShotFrames);
    EXPECT_EQ(SoundsOf(GunPath() + "/Shot").size(), c.expectedShotFrames.size());
}

// These fix both limits as inclusive: a reading of exactly 3 fires and 2.9 does not, and a gap of
// exactly 30 frames fires and 29 does not. A shake that goes on repeats at each end of the
// cooldown, so 70 frames give shots at 0, 30 and 60.
INSTANTIATE_TEST_SUITE_P(
    Gaps, Shake,
    ::testing::Values(ShakeCase{"HalfASecondApart", {0, 30}, {0, -3, 0}, {0, 30}},
                      ShakeCase{"ThreeTenthsApart", {0, 18}, {0, -3, 0}, {0}},
                      ShakeCase{"AFrameShortOfHalfASecond", {0, 29}, {0, -3, 0}, {0}},
                      ShakeCase{"SixTenthsApart", {0, 36}, {0, -3, 0}, {0, 36}},
                      ShakeCase{"ThreeGOffTheAxes", {0, 30}, {2, -2, 1}, {0, 30}},
                      ShakeCase{"JustUnderThreeG", {0, 30}, {0, -2.9f, 0}, {}},
                      ShakeCase{"HeldForSeventyFrames", Range(70), {0, -3, 0}, {0, 30, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FireModes, InShakeModeTouchesFireNothing) {
    Spawn(Gun(GunClass::Muzzle));
    ChooseMode(2);
    Seconds(0.6);
    Tap();
    Hold();
    // Long enough for automatic fire to have shot several times, had the touch counted.
    Frames(90);
    Release();
    Frames(1);
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(gun().remainingBulletCount(), 5);
}

// ---- taps -----------------------------------------------------------------------------------

struct TouchCase {
    const char* name;
    int mode;
    engine::Vector2 at;
    int heldFrames;  // 0: down and up within one frame
    std::size_t shots;
};

std::ostream& operator<<(std::ostream& os, const TouchCase& c) {
    return os << c.name;
}

class TouchStart : public FirearmWorld, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchStart, FiresOnlyWhenItStartsOffTheControls) {
    const TouchCase& c = GetParam();
    Spawn(Gun(GunClass::Muzzle));
    ChooseMode(c.mode);
    // Forgets what was recorded while spawning and choosing the mode, so that Shots counts this
    // touch alone.
    world.trace().Clear();
    if (c.heldFrames == 0) {
        Tap(c.at);
    } else {
        Hold(c.at);
        Frames(c.heldFrames);
        Release(c.at);
        // The release is only taken in by a frame, so one runs before the shots are counted.
        Frames(1);
    }
    EXPECT_EQ(Shots(), c.shots);
    EXPECT_EQ(gun().remainingBulletCount(), 5 - static_cast<int>(c.shots));
}

// Forty held frames in automatic mode fire on the 1st and the 32nd, hence two shots. A tap within
// one frame fires nothing there, as no frame sees the finger held, while single mode shoots on
// that same tap.
INSTANTIATE_TEST_SUITE_P(
    Places, TouchStart,
    ::testing::Values(TouchCase{"TapOnTheScreen", 0, kOpenScreen, 0, 1},
                      TouchCase{"HoldInSingleModeFiresOnce", 0, kOpenScreen, 90, 1},
                      TouchCase{"TapOnAFireModeButton", 0, kShakeButton.center(), 0, 0},
                      TouchCase{"PressOnAButtonInSingleMode", 0, kAutoButton.center(), 5, 0},
                      TouchCase{"HoldOnTheScreenInAutoMode", 1, kOpenScreen, 40, 2},
                      TouchCase{"HoldOnAButtonInAutoMode", 1, kSingleButton.center(), 40, 0},
                      TouchCase{"TapWithinOneFrameInAutoMode", 1, kOpenScreen, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pause --------------------------------------------------------------------------------

struct PauseCase {
    const char* name;
    bool gameMode;
    bool loadingMode;
};

std::ostream& operator<<(std::ostream& os, const PauseCase& c) {
    return os << c.name;
}

class Pause : public FirearmWorld, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, TurnsTheFlashlightOffAndFiresNothing) {
    const PauseCase& c = GetParam();
    Spawn(Gun(GunClass::Muzzle));
    Tap();
    ASSERT_EQ(FlashlightCalls(), (std::vector<std::string>{"on"}));
    // Set only after the first tap has fired, since either pair of values stops the gun: GameMode
    // false, or LoadingMode true even with GameMode true.
    MS_GameManger::GameMode = c.gameMode;
    MS_GameManger::LoadingMode = c.loadingMode;
    Frames(1);  // well before the shot's own flash would end
    EXPECT_EQ(FlashlightCalls(), (std::vector<std::string>{"on", "off"}));

    Tap();
    ChooseMode(1);
    Hold();
    // Forty frames would bring two automatic shots in play, so a count still at 1 shows that
    // neither the tap nor the hold fired. The one bullet gone is from before the pause.
    Frames(40);
    EXPECT_EQ(Shots(), 1u);
    EXPECT_EQ(gun().remainingBulletCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Flags, Pause,
                         ::testing::Values(PauseCase{"PanelOpen", false, false},
                                           PauseCase{"Loading", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
