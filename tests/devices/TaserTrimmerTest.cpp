/*
 * Puts the taser and the trimmer through the same tests of battery, running and vibration, with
 * DeviceCase holding what differs between them, and then checks the trimmer's animation. Device()
 * spawns the one under test, and the helpers read its state through `device_`, so it has to be
 * called first. A finger is held, moved or released, frames are run, and the effect, sound, flash,
 * recharge panel and trace are checked. Spawning takes one frame of play, which the frame counts
 * below allow for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "devices/DeviceWorld.h"
#include "engine/Trace.h"

namespace {

/// What tells the two devices apart where the machine is the same.
struct DeviceCase {
    const char* name;
    WeaponType kind;
    long runningMs;               // the vibration of every running frame
    bool animatorFollowsRunning;  // the taser's animator works only while it runs
    bool tinted;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

const DeviceCase kTaser{"Taser", WeaponType::Taser, 75, true, true};
const DeviceCase kTrimmer{"Trimmer", WeaponType::Trimmer, 50, false, false};

std::string CaseName(const DeviceCase& c) {
    return c.name;
}

class ElectricDevice : public DeviceWorld {
protected:
    // Spawns the device described by the case. The default battery of 15 seconds outlasts the
    // tests that leave it alone, so they do not meet the recharge panel.
    ElectricDeviceHandler& Device(const DeviceCase& c, int maxTrimmerTime = 15) {
        DeviceDesign design;
        design.kind = c.kind;
        design.maxTrimmerTime = maxTrimmerTime;
        if (c.kind == WeaponType::Taser) {
            device_ = &Spawn<TaserHandler>(design);
        } else {
            device_ = &Spawn<TrimmerHandler>(design);
        }
        case_ = &c;
        return *device_;
    }

    // The two handlers keep the remaining time under different members. Whatever is not a taser is
    // taken to be a trimmer, so `device_` must be set.
    float Remaining() const {
        if (auto* taser = dynamic_cast<TaserHandler*>(device_)) {
            return taser->remainingLightTeaserTime();
        }
        return dynamic_cast<TrimmerHandler*>(device_)->remainingLightTrimmerTime();
    }

    /// The device's effect: a taser's sparks, a trimmer's hair.
    std::vector<engine::ParticleSystem*> Effects() const {
        std::vector<engine::ParticleSystem*> out;
        if (auto* taser = dynamic_cast<TaserHandler*>(device_)) {
            for (const auto& sparks : taser->TeaserEffect) {
                out.push_back(sparks.Get());
            }
        } else {
            out.push_back(dynamic_cast<TrimmerHandler*>(device_)->HairEffect.Get());
        }
        // AllAre() loops over this list, and an empty one would let it pass without looking at an
        // effect.
        EXPECT_FALSE(out.empty());
        return out;
    }
    engine::Animator& Animator() const { return *device_->_animator; }

    /// Effect, running sound and screen flash all on and playing (or all off); a mix is
    /// neither.
    bool Running() const { return AllAre(true); }
    bool Off() const { return AllAre(false); }

    std::vector<std::string> Triggers() const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("animator.trigger")) {
            out.push_back(e.data["trigger"].get<std::string>());
        }
        return out;
    }

    ElectricDeviceHandler* device_ = nullptr;
    const DeviceCase* case_ = nullptr;

private:
    bool AllAre(bool on) const {
        // Each part is compared with `on` rather than tested for truth, so the same expression
        // answers both questions. With the flash on and the sound stopped, it is false whether
        // `on` is true or false.
        bool all = flashImage().activeSelf() == on &&
                   device_->ContinueSound->gameObject().activeSelf() == on &&
                   device_->ContinueSound->isPlaying() == on;
        for (engine::ParticleSystem* effect : Effects()) {
            all = all && effect->gameObject().activeSelf() == on && effect->isPlaying() == on;
        }
        return all;
    }
};

class EachDevice : public ElectricDevice, public ::testing::WithParamInterface<DeviceCase> {};

// ---- the battery --------------------------------------------------------------------------

struct BatteryCase {
    const char* name;
    int maxTrimmerTime;
    // The charge the device is expected to have, which differs from the design's value when that
    // is zero or negative.
    float seconds;
};

void PrintTo(const BatteryCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceBattery : public ElectricDevice,
                      public ::testing::WithParamInterface<std::tuple<DeviceCase, BatteryCase>> {};

TEST_P(DeviceBattery, LastsItsSecondsOfPlayUntouchedThenAsksOnceForARecharge) {
    const auto& [device, battery] = GetParam();
    ElectricDeviceHandler& handler = Device(device, battery.maxTrimmerTime);
    ASSERT_FLOAT_EQ(handler._trimmerBatteryTime, battery.seconds);

    // The spawning frame was the first of play; the bar shows the charge a frame ends with.
    const int frames = static_cast<int>(std::lround(battery.seconds * 60));
    // For 15 seconds `frames` is 900: the spawning frame and 449 more make 450, half the battery.
    // The next call brings the total to 899, one frame short of empty.
    Frames(frames / 2 - 1);
    EXPECT_NEAR(BatteryBar(), 0.5f, 2.0f / static_cast<float>(frames));
    Frames(frames - 1 - frames / 2);
    EXPECT_GT(BatteryBar(), 0);
    EXPECT_FALSE(reloadPanel().isActive) << "asked before the battery was used up";

    // Summed frame times need not come out at exactly zero, so a few frames are allowed for the
    // battery to run out and the panel to open.
    Frames(3);
    EXPECT_TRUE(RechargeShown());
    EXPECT_FALSE(MS_GameManger::GameMode);
    EXPECT_FLOAT_EQ(BatteryBar(), 0);
    EXPECT_TRUE(Off());

    // Closing the panel does not recharge. The battery stays empty for a further second, and the
    // request must not come back.
    reloadPanel().ClosePanel();
    Seconds(1);
    EXPECT_FALSE(reloadPanel().isActive) << "asked a second time for the same battery";

    ui().ReloadRequest();
    EXPECT_TRUE(handler.reloaded());
    EXPECT_FLOAT_EQ(Remaining(), battery.seconds);
    Frames(1);
    // One frame after the recharge the bar is down by one part in `frames`; for a battery of one
    // second that is 59/60, within the tolerance of 1.5/60.
    EXPECT_NEAR(BatteryBar(), 1, 1.5f / static_cast<float>(frames));
}

// Ten tests, each device with each battery. A design value of 0 or -4 gives a battery of 10
// seconds.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DeviceBattery,
    ::testing::Combine(::testing::Values(kTaser, kTrimmer),
                       ::testing::Values(BatteryCase{"of_15", 15, 15}, BatteryCase{"of_6", 6, 6},
                                         BatteryCase{"of_1", 1, 1},
                                         BatteryCase{"none_gets_10", 0, 10},
                                         BatteryCase{"below_gets_10", -4, 10})),
    [](const auto& info) {
        return CaseName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

TEST_P(EachDevice, HeldThroughTheEndOfTheBatteryItStopsOnTheNextFrameAndWaitsForTheRecharge) {
    const DeviceCase& c = GetParam();
    ElectricDeviceHandler& device = Device(c, 1);
    Hold();
    int held = 0;
    // The bound ends the loop if the device does not stop. `held` includes the frame on which it
    // was found stopped.
    while (held < 120) {
        Frames(1);
        ++held;
        if (!Running()) {
            break;
        }
    }
    // One second of battery, a frame of which went on the spawning frame.
    EXPECT_GE(held, 60);
    EXPECT_LE(held, 61);
    EXPECT_TRUE(Off()) << "the finger is still down";
    EXPECT_TRUE(RechargeShown()) << "asked on the same frame";
    const std::size_t heavy = VibrationsOf(100);
    Frames(10);
    EXPECT_EQ(VibrationsOf(100), heavy + 1) << "the loop stops a hundredth of a second later";
    EXPECT_FALSE(device.vibrating());

    // Closed without a recharge, the held finger starts nothing and asks nothing.
    reloadPanel().ClosePanel();
    // Starts the count afresh, so the check below sees only vibrations made after the panel was
    // closed.
    world.trace().Clear();
    Frames(30);
    EXPECT_TRUE(Off());
    EXPECT_FALSE(reloadPanel().isActive);
    EXPECT_TRUE(Vibrations().empty());

    ui().ReloadRequest();
    Frames(1);
    EXPECT_TRUE(Running()) << "the held finger runs the recharged device";
    EXPECT_FLOAT_EQ(Remaining(), 1 - 1.0f / 60);
}

TEST_P(EachDevice, ABatteryUsedUpToExactlyNothingStillStopsAHeldDevice) {
    const DeviceCase& c = GetParam();
    ElectricDeviceHandler& device = Device(c, 1);
    // Frames of 1/64 s take a one-second battery down to exactly zero, never below it.
    constexpr double kBinaryFrame = 1.0 / 64;
    // Gives back what the spawning frame used, so the count starts from a full second.
    device.Reload();
    Hold();
    for (int i = 0; i < 64; ++i) {
        world.Step(kBinaryFrame);
    }
    ASSERT_EQ(Remaining(), 0);
    // The frame that reaches zero still runs the device; the next one finds nothing left and stops
    // it.
    EXPECT_TRUE(Running());
    world.Step(kBinaryFrame);
    EXPECT_TRUE(Off()) << "the finger is still down";
    EXPECT_TRUE(RechargeShown());
    for (int i = 0; i < 10; ++i) {
        world.Step(kBinaryFrame);
    }
    EXPECT_FALSE(device.vibrating()) << "no vibration behind the recharge panel";
}

// ---- running ------------------------------------------------------------------------------

TEST_P(EachDevice, RunsExactlyWhileTheFingerIsDown) {
    const DeviceCase& c = GetParam();
    ElectricDeviceHandler& device = Device(c);
    const std::string running = device.ContinueSound->gameObject().Path();
    std::vector<std::string> effects;
    for (engine::ParticleSystem* effect : Effects()) {
        effects.push_back(effect->gameObject().Path());
    }
    EXPECT_TRUE(Off());
    EXPECT_EQ(Animator().enabled(), !c.animatorFollowsRunning);

    Hold();
    Frames(1);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(device.ContinueSound->isPlaying());
    EXPECT_TRUE(Animator().enabled());
    Frames(30);
    EXPECT_TRUE(Running());
    EXPECT_EQ(ObjectsOf("particles.play"), effects) << "started once, together";
    EXPECT_TRUE(ObjectsOf("particles.stop").empty());

    Release();
    Frames(1);
    EXPECT_TRUE(Off());
    EXPECT_EQ(Animator().enabled(), !c.animatorFollowsRunning);
    EXPECT_EQ(ObjectsOf("particles.stop"), effects);
    const auto plays = Events("sound.play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["object"], running);
    const auto stops = Events("sound.stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["object"], running);
    // The taser logs one line as its particles go on and another as they go off; the left side is
    // true when both are there.
    EXPECT_EQ(world.log().Contains("Teaser Particles Value True") &&
                  world.log().Contains("Teaser Particles Value False"),
              c.kind == WeaponType::Taser);
}

TEST_P(EachDevice, TheVibrationLoopStartsOnceAndAReleaseStopsIt) {
    const DeviceCase& c = GetParam();
    ElectricDeviceHandler& device = Device(c);
    Hold();
    Frames(30);
    // The loop starts on the first held frame and buzzes from the next one on, once a frame.
    EXPECT_EQ(VibrationsOf(c.runningMs), 30u);
    EXPECT_EQ(VibrationsOf(100), 29u);
    EXPECT_TRUE(device.vibrating());

    Release();
    Seconds(1);
    EXPECT_EQ(VibrationsOf(100), 31u) << "it buzzes until the stop request lands";
    EXPECT_EQ(VibrationsOf(c.runningMs), 30u);
    EXPECT_FALSE(device.vibrating());

    Hold();
    Frames(10);
    EXPECT_EQ(VibrationsOf(100), 31u + 9u) << "a new press starts a new loop";
}

TEST_P(EachDevice, WithTheHapticsToggleOffItRunsWithoutAnyVibration) {
    const DeviceCase& c = GetParam();
    Device(c);
    // The toggle changes after the device is spawned and must still take effect. The effect, sound
    // and flash do not depend on it.
    Prefs::HapticsToggle(false);
    Hold();
    Frames(30);
    EXPECT_TRUE(Running());
    Release();
    Seconds(1);
    EXPECT_TRUE(Off());
    EXPECT_TRUE(Vibrations().empty());
}

TEST_P(EachDevice, APressOnAControlStartsNothingButASlideOntoOneRunsOnUntilTheFingerLifts) {
    const DeviceCase& c = GetParam();
    Device(c);
    Hold(kOnButton);
    Frames(20);
    EXPECT_TRUE(Off());
    EXPECT_TRUE(Vibrations().empty());
    Release(kOnButton);
    Frames(1);

    Hold();
    Frames(5);
    ASSERT_TRUE(Running());
    // Where the press began decides: this one began off the control, so moving onto it does not
    // stop the device.
    Move(kOnButton);
    Frames(10);
    EXPECT_TRUE(Running());
    Release(kOnButton);
    Frames(1);
    EXPECT_TRUE(Off());
}

TEST_P(EachDevice, NothingChangesBehindAPanelOrWhileLoading) {
    const DeviceCase& c = GetParam();
    Device(c);
    for (bool loading : {false, true}) {
        // The first pass has GameMode off, as it is while the recharge panel is open. The second
        // turns both flags on, so loading must hold the device still even in game mode.
        MS_GameManger::GameMode = loading;
        MS_GameManger::LoadingMode = loading;
        const float charge = Remaining();
        Hold();
        Frames(30);
        EXPECT_TRUE(Off());
        EXPECT_EQ(Remaining(), charge) << "the battery waits";
        EXPECT_TRUE(Vibrations().empty());
        Release();
        Frames(1);
    }
}

TEST_P(EachDevice, OnlyTheTaserTakesThePickersColour) {
    const DeviceCase& c = GetParam();
    Device(c);
    const engine::Color green{0, 1, 0, 1};
    picker().Color = green;
    Frames(1);
    for (engine::ParticleSystem* effect : Effects()) {
        // Passes for the trimmer when its colour is not green, so the picker must leave it alone.
        EXPECT_EQ(effect->startColor == green, c.tinted) << effect->gameObject().Path();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachDevice, ::testing::Values(kTaser, kTrimmer),
                         [](const auto& info) { return CaseName(info.param); });

// ---- the trimmer's animation --------------------------------------------------------------

TEST_F(ElectricDevice, TheTrimmerStartsItsVibrateAnimationOncePerPress) {
    auto& trimmer = static_cast<TrimmerHandler&>(Device(kTrimmer));
    EXPECT_EQ(Animator().TriggerCount("Idle"), 1) << "set up at rest";
    EXPECT_FALSE(trimmer.PlayingAnimation);

    Hold();
    Frames(30);
    // The Idle set during set-up is in the animator's count but not in the trace, so the list
    // starts with the press.
    EXPECT_EQ(Triggers(), std::vector<std::string>{"Vibrate"});
    EXPECT_TRUE(trimmer.PlayingAnimation);
    Release();
    Frames(1);
    EXPECT_FALSE(trimmer.PlayingAnimation);
    // Resting for 20 frames must not add another Idle to the list checked at the end.
    Frames(20);
    Hold();
    Frames(20);
    Release();
    Frames(1);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"Vibrate", "Idle", "Vibrate", "Idle"}));
}

}  // namespace
