#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <random>

#include "ShippedPlay.h"
#include "app/HeadlessVideo.h"
#include "app/Letterbox.h"
#include "app/VibrationPulse.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/Vibrator.h"

namespace {

using app::VibrationPulse;

struct Length {
    long ms;
    double frame;
    int frames;  // frames that show it, the one it starts on included
};

void PrintTo(const Length& l, std::ostream* out) {
    *out << l.ms << " ms at frames of " << l.frame << " s";
}

class PulseLength : public ::testing::TestWithParam<Length> {
protected:
    engine::World world;
    VibrationPulse pulse{world.trace(), world.log(), world.time()};
};

// A vibration shows on every frame it runs, the first included, and on no frame after: 75 ms
// at 60 frames a second is five frames (0 to 66.7 ms), not the one a badge might catch.
TEST_P(PulseLength, ShowsOnEveryFrameOfTheVibrationAndNoneAfter) {
    const Length& c = GetParam();
    world.Step(0.5);
    pulse.Vibrate(c.ms, platform::Vibrator::kDefaultAmplitude, false);
    int shown = 0;
    for (int i = 0; i < 1000 && pulse.Active(); ++i) {
        EXPECT_GT(pulse.Glow(), 0.0f) << "frame " << i;
        ++shown;
        world.Step(c.frame);
    }
    EXPECT_EQ(shown, c.frames);
    EXPECT_EQ(pulse.Glow(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PulseLength,
                         ::testing::Values(Length{75, 1.0 / 60, 5}, Length{500, 1.0 / 60, 30},
                                           Length{40, 0.02, 2}, Length{1, 1.0 / 60, 1},
                                           Length{1000, 0.1, 10}));

class Pulse : public ::testing::Test {
protected:
    engine::World world;
    VibrationPulse pulse{world.trace(), world.log(), world.time()};
};

// Worked out: the glow is (0.4 + 0.6 x strength) x (0.6 + 0.4 x (0.5 + 0.5 cos(2 pi 12 t))),
// brightest at the start, 0.6 of it half a beat (1/24 s) in.
TEST_F(Pulse, BeatsTwelveTimesASecondAtTheVibrationsStrength) {
    pulse.Vibrate(1000, 255, false);
    EXPECT_FLOAT_EQ(pulse.Glow(), 1.0f);
    world.Step(1.0 / 24);
    EXPECT_NEAR(pulse.Glow(), 0.6f, 1e-5);
    world.Step(1.0 / 48);  // a quarter beat on: half way
    EXPECT_NEAR(pulse.Glow(), 0.8f, 1e-5);
    world.Step(1.0 / 48);
    EXPECT_NEAR(pulse.Glow(), 1.0f, 1e-5);

    pulse.Vibrate(1000, 51, false);  // a fifth of the strongest: 0.4 + 0.6 x 0.2
    EXPECT_NEAR(pulse.Glow(), 0.52f, 1e-6);
    pulse.Vibrate(1000, platform::Vibrator::kDefaultAmplitude, false);
    EXPECT_NEAR(pulse.Glow(), 0.4f + 0.6f * VibrationPulse::kDefaultStrength, 1e-6);
}

TEST_F(Pulse, ANewVibrationReplacesTheOneRunningAndARefusedOneShowsNothing) {
    pulse.Vibrate(1000, 200, false);
    world.Step(0.1);
    pulse.Vibrate(50, 200, false);
    int frames = 0;
    while (pulse.Active() && frames < 100) {
        world.Step(0.01);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    world.Step(1);

    for (auto [ms, amplitude] : {std::pair{0L, 100}, std::pair{100L, 0}, std::pair{100L, 300}}) {
        pulse.Vibrate(ms, amplitude, false);
        EXPECT_FALSE(pulse.Active()) << ms << " ms at " << amplitude;
    }
    EXPECT_EQ(world.trace().Count("vibrate"), 2u);  // the two it ran
    EXPECT_EQ(world.log().Errors().size(), 3u);
    EXPECT_EQ(pulse.Fingerprint(),
              VibrationPulse(world.trace(), world.log(), world.time()).Fingerprint())
        << "a still phone draws nothing";
}

// Drawn, the glow lights the edge of the picture and leaves its middle alone.
TEST_F(Pulse, LightsTheEdgeOfThePictureAndNotItsMiddle) {
    app::HeadlessVideo::Ensure();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    ASSERT_NE(surface, nullptr);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    ASSERT_NE(renderer, nullptr);
    const app::Letterbox box({1080, 1920}, 540, 960, 540, 960);
    auto pixel = [&](int x, int y) {
        SDL_RenderPresent(renderer.get());
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    };
    auto clear = [&] {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    };

    clear();
    pulse.Draw(renderer.get(), box);
    EXPECT_EQ(pixel(0, 0), 0u) << "still: nothing drawn";

    pulse.Vibrate(200, 255, false);
    clear();
    pulse.Draw(renderer.get(), box);
    // The outermost band at full glow: 0.8 of the warm white (255, 214, 120) over black.
    const std::uint32_t outer = pixel(0, 480);
    EXPECT_NEAR((outer >> 16) & 0xFF, 204, 1);
    EXPECT_NEAR((outer >> 8) & 0xFF, 171, 1);
    EXPECT_NEAR(outer & 0xFF, 96, 1);
    // All four sides alike.
    EXPECT_EQ(pixel(539, 480), outer);
    EXPECT_EQ(pixel(270, 0), outer);
    EXPECT_EQ(pixel(270, 959), outer);
    // Fainter inwards (the next band, 5/6 of it), and nothing in the middle.
    EXPECT_NEAR((pixel(5, 480) >> 16) & 0xFF, 170, 1);
    EXPECT_EQ(pixel(270, 480), 0u);
}

// The shipped game: a pistol's shot vibrates, and its screenshots show it for the vibration's
// length, then show the picture as it was.
class ShippedVibration : public ShippedPlay {};

TEST_P(ShippedVibration, AShotShowsOnTheScreenshotsForTheVibrationsLength) {
    Arrive();
    const Picture still = Render();
    const engine::Rect edge{0, 200, 10, 400};  // the left edge, clear of every control
    Tap(kGunTap);
    const auto vibrations = world().trace().Named("vibrate");
    ASSERT_FALSE(vibrations.empty()) << "the shot did not vibrate";
    const long ms = vibrations.back().data["ms"].get<long>();
    // It starts on the frame of the shot and shows on every frame that begins within its
    // length: 75 ms at 60 frames a second is five of them, then none.
    const int frames = static_cast<int>(std::ceil(ms / 1000.0 / kFrame - 1e-9));
    for (int i = 0; i < 60; ++i) {
        const double changed = Render().ChangedShare(still, edge, 24);
        if (i < frames) {
            EXPECT_GT(changed, 0.9) << "frame " << i << " of a " << ms << " ms vibration";
        } else {
            EXPECT_EQ(changed, 0.0) << "frame " << i << ", after the vibration";
        }
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, ShippedVibration,
                         ::testing::Values(CatalogueItem{"Pistol", WeaponType::HandGun, 0,
                                                         "guns/pistol.json"}),
                         ItemName);

}  // namespace
