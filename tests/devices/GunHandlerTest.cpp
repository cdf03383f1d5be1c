/*
 * Plays the shipped saber at sixty frames a second and checks its battery, blade, colour, sounds,
 * vibration and torch, and the presses it ignores. A test first calls Saber(), which spawns the
 * device and remembers it for the helpers that read its parts. Pointer input is then fed between
 * runs of frames, and the results are read from the saber, the UI, the log and the trace. Expected
 * values come from counting frames: the blade moves 1/120 of its length in each, and spawning
 * already uses one frame of battery.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devices/DeviceWorld.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"

namespace {

class LightSaber : public DeviceWorld {
protected:
    // Must run before the helpers below, which follow saber_ without a null check.
    GunHandler& Saber(const DeviceDesign& design = {}) {
        saber_ = &Spawn<GunHandler>(design);
        return *saber_;
    }

    // 0 is a blade fully in and 1 full length; it can end slightly above 1, because growth stops
    // only on the frame that finds it full.
    float Extension() const { return saber_->lightSaberNormValue(); }
    engine::SpriteRenderer& Glow() const { return *saber_->lightSaberShadowSR; }
    engine::SpriteRenderer& Core() const { return *saber_->lightSaberMainFlashSR; }
    engine::GameObject& FullBlade() const { return *saber_->lightSaberPSObj; }
    engine::GameObject& BaseEffect() const { return *saber_->basePSObj; }
    float HumVolume() const { return sounds().electricEffectAS->volume; }

    GunHandler* saber_ = nullptr;
};

// ---- the battery --------------------------------------------------------------------------

struct BatteryCase {
    const char* name;
    int saberBatteryPerc;
    int maxLightSaberTime;
    // The expected battery is the percentage of the maximum, with 10 in place of a very small
    // result: 7% of 15 stays 1.05, but 5% of 15 is 0.75 and becomes 10.
    float seconds;
};

void PrintTo(const BatteryCase& c, std::ostream* os) {
    *os << c.name;
}

class SaberBattery : public LightSaber, public ::testing::WithParamInterface<BatteryCase> {};

TEST_P(SaberBattery, LastsItsSecondsOfPlayUntouchedThenAsksOnceForARecharge) {
    const BatteryCase& c = GetParam();
    DeviceDesign design;
    design.saberBatteryPerc = c.saberBatteryPerc;
    design.maxLightSaberTime = c.maxLightSaberTime;
    GunHandler& saber = Saber(design);
    // Stops the test on a mismatch, since every frame count below is worked out from these
    // seconds.
    ASSERT_FLOAT_EQ(saber.lightSaberBatteryTime(), c.seconds);

    // The spawning frame was the first of play. The bar shows the charge a frame starts with.
    const int frames = static_cast<int>(std::lround(c.seconds * 60));
    // For 15 seconds there are 900 frames. The spawning frame plus 449 makes 450, and the bar then
    // shows 451/900, within the tolerance of 2/900.
    Frames(frames / 2 - 1);
    EXPECT_NEAR(BatteryBar(), 0.5f, 2.0f / static_cast<float>(frames));
    // Brings the total to one frame short of the battery: 1 + 449 + 449 = 899 of 900.
    Frames(frames - 1 - frames / 2);
    EXPECT_GT(BatteryBar(), 0);
    EXPECT_FALSE(reloadPanel().isActive) << "asked before the battery was used up";
    EXPECT_TRUE(BaseEffect().activeSelf());
    EXPECT_FLOAT_EQ(HumVolume(), 0.8f);

    // One frame spends the last of the charge, the next finds it empty and asks, and the third
    // allows for float rounding.
    Frames(3);
    EXPECT_TRUE(RechargeShown());
    EXPECT_FALSE(MS_GameManger::GameMode);
    EXPECT_FLOAT_EQ(BatteryBar(), 0);
    EXPECT_FALSE(BaseEffect().activeSelf());
    // The trace covers everything since spawning, so a single entry means the effect was stopped
    // once and not on each empty frame.
    EXPECT_EQ(ObjectsOf("particles.stop"), std::vector<std::string>{BaseEffect().Path()});
    EXPECT_FLOAT_EQ(HumVolume(), 0) << "the hum is muted without charge";
    EXPECT_EQ(Extension(), 0) << "never switched on";

    reloadPanel().ClosePanel();
    // Sixty more frames on an empty battery would expose a request made per frame.
    Seconds(1);
    EXPECT_FALSE(reloadPanel().isActive) << "asked a second time for the same battery";

    ui().ReloadRequest();
    EXPECT_TRUE(saber.reloaded());
    // The charge is back before another frame runs; the bar, base effect and hum are read only
    // after one.
    EXPECT_FLOAT_EQ(saber.remainingLightSaberTime(), c.seconds);
    EXPECT_TRUE(world.log().Contains("RELOADED"));
    Frames(1);
    EXPECT_FLOAT_EQ(BatteryBar(), 1);
    EXPECT_TRUE(BaseEffect().activeSelf());
    EXPECT_FLOAT_EQ(HumVolume(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaberBattery,
                         ::testing::Values(BatteryCase{"all_of_15", 100, 15, 15},
                                           BatteryCase{"half_of_15", 50, 15, 7.5f},
                                           BatteryCase{"just_over_a_second", 7, 15, 1.05f},
                                           BatteryCase{"under_a_second_gets_10", 5, 15, 10},
                                           BatteryCase{"nothing_gets_10", 0, 15, 10},
                                           BatteryCase{"no_scale_gets_10", 100, 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightSaber, HeldThroughTheEndOfItsBatteryItWaitsBehindTheRechargeAndCarriesOn) {
    DeviceDesign design;
    design.maxLightSaberTime = 2;
    GunHandler& saber = Saber(design);
    Hold();
    int held = 0;
    // The cap ends the loop if the panel never opens, and the range check below then fails.
    while (!reloadPanel().isActive && held < 200) {
        Frames(1);
        ++held;
    }
    // Two seconds of battery, one of which went on the spawning frame; the next frame asks.
    EXPECT_GE(held, 120);
    // Of 120 battery frames 119 remain after spawning, so the 120th held frame finds none; 121
    // allows for rounding.
    EXPECT_LE(held, 121);
    ASSERT_TRUE(RechargeShown());

    const float out = Extension();
    // 119 growing frames of 1/120 give about 0.99, just short of full length.
    EXPECT_GT(out, 0.95f);
    const std::size_t buzzes = Vibrations().size();
    Frames(30);
    // Compared exactly, so even a single step of growth or shrinking fails.
    EXPECT_EQ(Extension(), out) << "the blade holds still behind the panel";
    EXPECT_EQ(Vibrations().size(), buzzes);
    EXPECT_FALSE(MS_GameManger::flashLightOnOff()) << "no torch behind a panel";

    // Closed without a recharge, the held finger neither grows the blade nor asks again.
    reloadPanel().ClosePanel();
    // Cleared so that the empty lists below speak only for the frames after the panel closed.
    world.trace().Clear();
    Frames(30);
    EXPECT_FALSE(reloadPanel().isActive);
    EXPECT_EQ(Extension(), out);
    EXPECT_TRUE(Vibrations().empty());
    EXPECT_TRUE(Heard().empty());

    ui().ReloadRequest();
    // Cleared after the recharge, so exactly ten vibrations must come from the ten frames that
    // follow.
    world.trace().Clear();
    Frames(10);
    // Not an exact match, because the blade was still a step or so short of full and may finish
    // growing.
    EXPECT_GE(Extension(), out) << "a held finger keeps the blade out";
    EXPECT_EQ(Vibrations(), std::vector<long>(10, 500));
    EXPECT_TRUE(MS_GameManger::flashLightOnOff());
    EXPECT_TRUE(FullBlade().activeSelf());

    const float kept = Extension();
    Release();
    Frames(60);
    // Sixty shrinking frames take off 60/120, measured from the kept length because that may lie
    // just above 1.
    EXPECT_NEAR(Extension(), kept - 0.5f, 1e-4f) << "a lifted finger retracts it";
    // Only 70 of the new battery's 120 frames have been played, so the blade shrinks for the
    // lifted finger and not for lack of charge.
    EXPECT_GT(saber.remainingLightSaberTime(), 0);
}

// ---- the blade ----------------------------------------------------------------------------

TEST_F(LightSaber, TheBladeGrowsInTwoSecondsStopsAtFullLengthAndShrinksBack) {
    GunHandler& saber = Saber();
    // Only the heights follow the blade: the widths stay as the designer gave them.
    const float glowWidth = Glow().size.x;
    const float coreWidth = Core().size.x;
    // The widths must differ, or the later width checks couldn't notice the two sprites being
    // swapped.
    ASSERT_GT(glowWidth, coreWidth);
    const std::vector<std::string> sparks{saber.lightSaberPSs.at(0)->gameObject().Path()};
    EXPECT_FLOAT_EQ(Glow().size.y, 0);
    // The core is 0.6 shorter than the glow, whose height is 8 times the extension: at half length
    // 4.0 and 3.4, and fully in 0 and -0.6.
    EXPECT_FLOAT_EQ(Core().size.y, -0.6f);
    EXPECT_FLOAT_EQ(Glow().size.x, glowWidth);
    EXPECT_FLOAT_EQ(Core().size.x, coreWidth);

    Hold();
    Frames(60);
    EXPECT_NEAR(Extension(), 0.5f, 1e-4f);
    EXPECT_NEAR(Glow().size.y, 4.0f, 1e-3f);
    EXPECT_NEAR(Core().size.y, 3.4f, 1e-3f);
    EXPECT_FALSE(FullBlade().activeSelf());

    // 118 frames reach about 0.983. Four more pass the 120th whether or not rounding leaves the
    // sum just under 1 there.
    Frames(58);
    EXPECT_LT(Extension(), 1);
    EXPECT_FALSE(FullBlade().activeSelf());
    Frames(4);
    // It stops on the first frame that finds it full, so it may end a step beyond.
    const float full = Extension();
    EXPECT_GE(full, 1);
    // One step of 1/120 is the most it can overshoot; the rest is for accumulated float error.
    EXPECT_LE(full, 1 + 1.0f / 120 + 1e-5f);
    EXPECT_TRUE(FullBlade().activeSelf());
    EXPECT_EQ(ObjectsOf("particles.play"), sparks) << "the blade's sparks come with it";
    Frames(60);
    EXPECT_EQ(Extension(), full);
    EXPECT_FLOAT_EQ(Glow().size.y, 8 * full);
    EXPECT_FLOAT_EQ(Core().size.y, 8 * full - 0.6f);

    Release();
    Frames(1);
    EXPECT_FALSE(FullBlade().activeSelf()) << "off as soon as it shrinks";
    EXPECT_EQ(ObjectsOf("particles.stop"), sparks);
    EXPECT_NEAR(Extension(), full - 1.0f / 120, 1e-5f);
    Frames(59);
    EXPECT_NEAR(Extension(), full - 0.5f, 1e-4f);
    // A little over half the length is left, about 61 frames of shrinking; 1.1 seconds also covers
    // some frames at rest.
    Seconds(1.1);
    EXPECT_EQ(Extension(), 0);
    EXPECT_FLOAT_EQ(Glow().size.y, 0);
    EXPECT_FLOAT_EQ(Core().size.y, -0.6f);
    EXPECT_FLOAT_EQ(Glow().size.x, glowWidth);
    EXPECT_FLOAT_EQ(Core().size.x, coreWidth);

    // Each shrinking frame says so, the last one with the value before it was held at zero.
    const auto& lines = world.log().Lines();
    const std::string prefix = "Lightsaber norm val ";
    // Searches backwards for the last line that starts with the prefix, since earlier shrinking
    // frames logged the same text with larger values.
    auto last = std::find_if(lines.rbegin(), lines.rend(),
                             [&](const auto& line) { return line.text.rfind(prefix, 0) == 0; });
    ASSERT_NE(last, lines.rend());
    const float logged = std::stof(last->text.substr(prefix.size()));
    EXPECT_LE(logged, 0);
    // The last step starts above zero and takes off 1/120, so the logged value can't lie further
    // below zero than that.
    EXPECT_GT(logged, -1.0f / 120 - 1e-5f);
    // The iterator runs in reverse, so its next element is the line logged just before the value.
    ASSERT_NE(std::next(last), lines.rend());
    EXPECT_EQ(std::next(last)->text, "Light Saber Value Decreasing...");
}

TEST_F(LightSaber, PressingWhileItShrinksGrowsItFromWhereItIs) {
    Saber();
    Hold();
    Frames(60);
    Release();
    Frames(30);
    const float left = Extension();
    EXPECT_NEAR(left, 0.25f, 1e-4f);
    Hold();
    // Up 60 frames, down 30 and up 30 gives 0.5, 0.25 and 0.5 again; growing from the hilt would
    // end at 0.25.
    Frames(30);
    EXPECT_NEAR(Extension(), 0.5f, 1e-4f);
}

TEST_F(LightSaber, TheBladeAndItsParticlesTakeThePickersColourWithinAFrameOutOrNot) {
    GunHandler& saber = Saber();
    const engine::Color red{1, 0, 0, 1};
    // The fixture gave the picker a different colour, so red here can only have come from the
    // saber's starting colour.
    EXPECT_EQ(picker().Color, red) << "the saber hands its colour to the picker first";
    EXPECT_EQ(manager().userColor, red);
    EXPECT_EQ(Glow().color, red);

    const engine::Color green{0, 1, 0, 1};
    const engine::Color blue{0, 0, 1, 0.5f};
    struct Step {
        engine::Color chosen;
        bool held;
    };
    // Green is chosen with the blade in, blue with it a quarter out. Blue is half transparent, so
    // alpha must carry over too.
    for (const Step& step : {Step{green, false}, Step{blue, true}}) {
        if (step.held) {
            Hold();
            Frames(30);
        }
        picker().Color = step.chosen;
        Frames(1);
        EXPECT_EQ(Glow().color, step.chosen);
        for (const auto& particles : saber.lightSaberPSs) {
            EXPECT_EQ(particles->startColor, step.chosen);
        }
    }
}

// ---- sound, vibration and flashlight ------------------------------------------------------

TEST_F(LightSaber, SwitchesOnOnceLoopsPastAFifthAndSwitchesOffOnce) {
    Saber();
    Hold();
    // A fifth of the length is passed around frame 24; 23 and then 26 frames stay clear of
    // rounding on both sides.
    Frames(23);
    EXPECT_FALSE(sounds().saberContAS->isPlaying());
    Frames(3);
    EXPECT_TRUE(sounds().saberContAS->isPlaying());
    Frames(34);
    Release();
    // Shrinking from half length takes one second; the rest would reveal a switch-off sound
    // repeated at zero.
    Seconds(2.5);
    // The hum is absent because it started before spawning emptied the trace.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"saberOn", "saberLoop", "saberOff"}));
    EXPECT_FALSE(sounds().saberContAS->isPlaying());
    const auto stops = Events("sound.stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["clip"], "saberLoop");
}

struct ShakeCase {
    const char* name;
    bool hapticsToggle;
    std::optional<int> vibration;  // the vibration service's own stored setting
    bool vibrates;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaberVibration : public LightSaber, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(SaberVibration, EveryHeldFrameVibratesWhenTheToggleIsOn) {
    const ShakeCase& c = GetParam();
    Saber();
    // Set after spawning, so the saber has to follow a toggle changed during play.
    Prefs::HapticsToggle(c.hapticsToggle);
    if (c.vibration) {
        engine::PlayerPrefs::SetInt("Vibration", *c.vibration);
    }
    Hold();
    Frames(30);
    EXPECT_NEAR(Extension(), 0.25f, 1e-4f) << "the blade runs whatever the toggle";
    Release();
    Seconds(1);
    // Exactly 30 entries: one per held frame and none during the second of shrinking after the
    // release.
    EXPECT_EQ(Vibrations(), c.vibrates ? std::vector<long>(30, 500) : std::vector<long>{});
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, SaberVibration,
    ::testing::Values(ShakeCase{"toggle_on", true, std::nullopt, true},
                      ShakeCase{"toggle_off", false, std::nullopt, false},
                      // The saber buzzes the phone itself, past the vibration service's setting.
                      ShakeCase{"service_off", true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightSaber, TheTorchIsLitWhileTheBladeIsOutAtAllAndOffWithThePlayScreen) {
    Saber();
    Hold();
    // A single step, 1/120 of the length, is enough to light the torch.
    Frames(1);
    EXPECT_EQ(FlashlightCalls(), std::vector<std::string>{"on"});
    Frames(59);
    Release();
    // One frame short of the 60 needed to retract, so about 1/120 is still out. The two frames
    // that follow cover the last step and rounding.
    Frames(59);
    EXPECT_GT(Extension(), 0);
    EXPECT_EQ(FlashlightCalls(), std::vector<std::string>{"on"}) << "lit while it shrinks";
    Frames(2);
    EXPECT_EQ(Extension(), 0);
    EXPECT_EQ(FlashlightCalls(), (std::vector<std::string>{"on", "off"}));

    Hold();
    Frames(30);
    // The finger stays down and the blade stays out, so leaving play alone must turn the torch
    // off.
    MS_GameManger::GameMode = false;
    const float out = Extension();
    Frames(1);
    EXPECT_EQ(FlashlightCalls(), (std::vector<std::string>{"on", "off", "on", "off"}));
    EXPECT_EQ(Extension(), out);
}

// ---- what it ignores ----------------------------------------------------------------------

struct IgnoredCase {
    const char* name;
    std::function<void(DeviceWorld&)> arrange;
    engine::Vector2 pressAt;
    bool playGoesOn;  // the battery drains meanwhile
};

void PrintTo(const IgnoredCase& c, std::ostream* os) {
    *os << c.name;
}

class SaberIgnores : public LightSaber, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(SaberIgnores, APressThatIsNotForTheSaberLeavesItInTheHilt) {
    const IgnoredCase& c = GetParam();
    GunHandler& saber = Saber();
    // An empty std::function throws when called, and the button case has nothing to arrange.
    if (c.arrange) {
        c.arrange(*this);
    }
    // Taken after the arrangement, so the comparison covers just the 30 frames of the press.
    const float charge = saber.remainingLightSaberTime();
    Hold(c.pressAt);
    Frames(30);
    EXPECT_EQ(Extension(), 0);
    EXPECT_TRUE(Vibrations().empty());
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(FlashlightCalls().empty());
    if (c.playGoesOn) {
        // Thirty frames drain half a second, as in ordinary play.
        EXPECT_NEAR(saber.remainingLightSaberTime(), charge - 0.5f, 1e-3f);
    } else {
        // Exact, because behind a panel or while loading the battery must not drain at all.
        EXPECT_EQ(saber.remainingLightSaberTime(), charge);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SaberIgnores,
    ::testing::Values(IgnoredCase{"on_a_button", {}, kOnButton, true},
                      IgnoredCase{"behind_a_panel",
                                  [](DeviceWorld&) { MS_GameManger::GameMode = false; },
                                  kOpenScreen, false},
                      IgnoredCase{"while_loading",
                                  [](DeviceWorld&) { MS_GameManger::LoadingMode = true; },
                                  kOpenScreen, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
