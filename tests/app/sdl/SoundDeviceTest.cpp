/*
 * Runs a sound device through open, pause and close over a mixer fed by the synth, checking that
 * it reports open after Open and not after Close.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/Mixer.h"
#include "app/SoundSynth.h"
#include "app/sdl/SoundDevice.h"

namespace {

using app::Mixer;
using app::SoundDevice;
using app::SoundSynth;

TEST(SoundDeviceTest, OpensOnTheDummyDriver) {
    // Needed before Open, so that SDL needs no sound hardware.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundSynth synth(PRANK_CONTENT_DIR);
    Mixer mixer(synth);
    SoundDevice device(mixer);
    std::string why;
    ASSERT_TRUE(device.Open(&why)) << why;
    EXPECT_TRUE(device.isOpen());
    device.SetPaused(true);
    device.Close();
    EXPECT_FALSE(device.isOpen());
}

}  // namespace
