/*
 * Checks the timing and state of the overlays without drawing anything. The desktop vibrator,
 * torch and toast are called as the game would call them; they pass the request to one shared
 * Overlays and leave records in the world's trace and log. Time moves only when a test steps the
 * world, so lengths can be counted in whole frames. Requests that are refused must show in the log
 * and leave the overlays as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/sdl/DesktopFlashlightBridge.h"
#include "app/sdl/DesktopToast.h"
#include "app/sdl/DesktopVibrator.h"
#include "app/sdl/Overlays.h"
#include "engine/Trace.h"
#include "engine/World.h"

using app::Overlays;

namespace {

/// The desktop devices drawing into one set of overlays, on a world stepped by hand.
class OverlaysTest : public ::testing::Test {
protected:
    // The order of these members matters: the overlays take the world's clock, and the devices
    // take both the world's parts and the overlays.
    engine::World world;
    Overlays overlays{world.time()};
    app::DesktopVibrator vibrator{world.trace(), world.log(), world.time(), overlays};
    app::DesktopFlashlightBridge torch{world.trace(), world.log(), overlays};
    app::DesktopToast toast{world.trace(), overlays};

    /// Frames stepped, from the current one, until `still` holds; -1 if not within `limit`.
    template <class F>
    int FramesUntil(double frame, F still, int limit = 10000) {
        // The condition is tested before each step, so the result is 0 if it already holds, and
        // the frame on which a rumble starts is counted.
        for (int n = 0; n < limit; ++n) {
            if (still()) {
                return n;
            }
            world.Step(frame);
        }
        return -1;
    }
};

struct RumbleCase {
    long ms;
    double frame;
    int frames;  // frames on which the picture shakes, the one it starts on included
};

TEST_F(OverlaysTest, RumbleLastsItsLengthInFrames) {
    // The count is the length divided by the frame, rounded up. 50 ms at 0.02 s is still running
    // at 0.04 and over at 0.06, so 3 frames; 1 ms still gets one frame. 1000 ms at 0.1 s must give
    // 10, not 11, although 0.1 has no exact binary form.
    const RumbleCase cases[] = {
        {50, 1.0 / 60, 3}, {50, 0.02, 3}, {40, 0.02, 2}, {1, 1.0 / 60, 1}, {1000, 0.1, 10}};
    // Moves the clock off zero, so that lengths have to be measured from the start of the rumble.
    world.Step(0.5);
    for (const RumbleCase& c : cases) {
        vibrator.Vibrate(c.ms, platform::Vibrator::kDefaultAmplitude, false);
        EXPECT_EQ(overlays.rumbleMilliseconds(), c.ms);
        EXPECT_EQ(FramesUntil(c.frame, [&] { return !overlays.rumbling(); }), c.frames)
            << c.ms << " ms at frames of " << c.frame << " s";
        EXPECT_EQ(overlays.rumbleMilliseconds(), 0);
        EXPECT_EQ(overlays.RumbleOffset(), engine::Vector2{});
    }
}

TEST_F(OverlaysTest, RumbleShakesThePictureWithinItsReachAndFollowsTheStrength) {
    // 25 frames at 1/60 s are about 0.42 s, inside the 500 ms. The furthest offset must grow with
    // the amplitude: 64 / 255 is about a quarter of the full reach, and the bounds run from 0.8 to
    // 1.5 times that.
    for (int amplitude : {255, 64}) {
        vibrator.Vibrate(500, amplitude, true);
        float furthest = 0;
        for (int i = 0; i < 25; ++i) {
            furthest = std::max(furthest, overlays.RumbleOffset().Length());
            EXPECT_LE(overlays.RumbleOffset().Length(), Overlays::kRumblePixels * 1.5f);
            world.Step(1.0 / 60);
        }
        EXPECT_GT(furthest, Overlays::kRumblePixels * (amplitude / 255.0f) * 0.8f) << amplitude;
        EXPECT_LT(furthest, Overlays::kRumblePixels * (amplitude / 255.0f) * 1.5f) << amplitude;
        // Lets this vibration run out before the next amplitude is tried.
        world.Step(1.0);
    }
}

TEST_F(OverlaysTest, NewVibrationReplacesTheOneInProgress) {
    vibrator.Vibrate(1000, 200, false);
    world.Step(0.1);
    vibrator.Vibrate(50, 200, false);
    EXPECT_EQ(overlays.rumbleMilliseconds(), 50);
    // The first vibration had 0.9 s left; only the new 50 ms count, which is 5 frames of 0.01 s.
    EXPECT_EQ(FramesUntil(0.01, [&] { return !overlays.rumbling(); }), 5);
}

TEST_F(OverlaysTest, VibrationIsRecordedAsHeadlessAndARefusedOneShakesNothing) {
    vibrator.Vibrate(120, 180, true);
    ASSERT_EQ(world.trace().Count("vibrate"), 1u);
    EXPECT_EQ(world.trace().Named("vibrate")[0].data,
              (nlohmann::json{{"ms", 120}, {"amplitude", 180}, {"cancel", true}}));
    // Ends the accepted 120 ms, so any shaking found below would come from a refused call.
    world.Step(1.0);

    // A length of 0, an amplitude of 0 and one above 255 are each refused with one logged error,
    // and the trace keeps its single entry.
    for (auto [ms, amplitude] : {std::pair{0L, 100}, std::pair{100L, 0}, std::pair{100L, 300}}) {
        vibrator.Vibrate(ms, amplitude, false);
        EXPECT_FALSE(overlays.rumbling()) << ms << " ms at " << amplitude;
    }
    EXPECT_EQ(world.trace().Count("vibrate"), 1u);
    EXPECT_EQ(world.log().Errors().size(), 3u);
}

struct ToastCase {
    bool longDuration;
    double seconds;
};

TEST_F(OverlaysTest, ToastShowsForAndroidsShortOrLongTime) {
    for (const ToastCase c : {ToastCase{false, 2.0}, ToastCase{true, 3.5}}) {
        toast.Show("Saved", c.longDuration);
        EXPECT_EQ(overlays.toast(), "Saved");
        const int frames = FramesUntil(1.0 / 60, [&] { return !overlays.toast().has_value(); });
        // 2 s make 120 frames and 3.5 s make 210. The loop ends with the first toast gone, so the
        // second has not had to wait.
        EXPECT_EQ(frames, static_cast<int>(std::lround(c.seconds * 60))) << c.seconds;
    }
    ASSERT_EQ(world.trace().Count("toast"), 2u);
    EXPECT_EQ(world.trace().Named("toast")[1].data,
              (nlohmann::json{{"text", "Saved"}, {"long", true}}));
}

// A toast's time starts when it comes up, not when it is asked for. First runs from 0 to 2 s,
// Second, asked for at 0.5 s, from 2 to 5.5 s, and Third from 5.5 to 7.5 s.
TEST_F(OverlaysTest, ToastsWaitForTheOneShowing) {
    toast.Show("First", false);
    world.Step(0.5);
    toast.Show("Second", true);
    toast.Show("Third", false);
    EXPECT_EQ(overlays.toast(), "First");
    EXPECT_EQ(overlays.waitingToasts(), 2u);
    world.Run(1.5, 0.05);  // 2 s after the first
    EXPECT_EQ(overlays.toast(), "Second");
    world.Run(3.45, 0.05);
    EXPECT_EQ(overlays.toast(), "Second");
    world.Step(0.05);  // 3.5 s after the second came up
    EXPECT_EQ(overlays.toast(), "Third");
    EXPECT_EQ(overlays.waitingToasts(), 0u);
    world.Run(2.0, 0.05);
    EXPECT_FALSE(overlays.toast().has_value());
}

TEST_F(OverlaysTest, TorchFollowsOnAndOff) {
    const std::string activity = torch.CurrentActivity();
    struct Call {
        const char* method;
        bool lit;
    };
    // An unknown method changes nothing, whether the torch is lit or dark. Turning on a lit torch
    // is still recorded, so the six calls leave four trace entries and two errors.
    const Call calls[] = {{"on", true},   {"on", true},     {"blink", true},
                          {"off", false}, {"blink", false}, {"on", true}};
    for (const Call& c : calls) {
        torch.CallStatic(c.method, activity);
        EXPECT_EQ(overlays.torchLit(), c.lit) << c.method;
        EXPECT_EQ(torch.lit(), c.lit) << c.method;
    }
    EXPECT_EQ(world.trace().Count("flashlight"), 4u) << "the unknown method is not recorded";
    EXPECT_EQ(world.log().Errors().size(), 2u);
}

}  // namespace
