/*
 * Drives the game frame by frame as a host would and checks what each call to Frame answers. True
 * means a picture is owed, and stays so until the host calls Presented; false means there is
 * nothing to draw, because the screen is still, the game is paused or it has ended. Each test that
 * plays builds its own App and calls Start before the first frame. The last test starts no game
 * and only turns a command line into options.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Mixer.h"
#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// Sixty frames make a second, so the loop counts below read as game time: 8 * 60 frames are eight
// seconds.
constexpr double kFrame = 1.0 / 60;

app::GameOptions Options() {
    app::GameOptions options;
    options.contentDir = PRANK_CONTENT_DIR;
    options.memoryPrefs = true;
    return options;
}

// Presented is never called here, so every one of the 30 frames must answer true. The clock is
// read after Start and compared as a difference: 30 frames of 1/60 add up to 0.5 seconds.
TEST(AppFrameTest, EachFrameStepsTheGameByItsLengthAndOwesAPictureUntilOneIsPresented) {
    app::App app(Options());
    app.Start();
    const double start = app.world().time().time();
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(app.Frame(kFrame));
    }
    EXPECT_DOUBLE_EQ(app.world().time().time() - start, 30 * kFrame);
    EXPECT_EQ(app.world().time().frameCount(), 30);
}

// False from Frame does not tell a pause from the end of the game; finished() does, and it must
// stay false here.
TEST(AppFrameTest, APausedGameRunsNoFramesAndHearsOfThePauseBetweenFrames) {
    app::App app(Options());
    app.Start();
    ASSERT_TRUE(app.Frame(kFrame));
    app.SetPaused(true);
    EXPECT_TRUE(app.paused());
    const double paused = app.world().time().time();
    EXPECT_FALSE(app.Frame(kFrame));
    EXPECT_FALSE(app.Frame(kFrame, true)) << "a back press while paused is not a frame";
    EXPECT_DOUBLE_EQ(app.world().time().time(), paused);
    EXPECT_FALSE(app.finished());
    app.SetPaused(false);
    EXPECT_TRUE(app.Frame(kFrame));
    EXPECT_GT(app.world().time().time(), paused);
}

TEST(AppFrameTest, BackInTheMainMenuFinishesTheGame) {
    app::App app(Options());
    app.Start();
    app.world().LoadScene(0);
    // Gives the scene load a few frames to take effect; the name is asserted afterwards, since
    // back finishes the game only from the main menu.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(app.Frame(kFrame));
    }
    ASSERT_EQ(app.world().activeSceneName(), "MainMenu");
    EXPECT_FALSE(app.Frame(kFrame, true));
    EXPECT_TRUE(app.finished());
    EXPECT_FALSE(app.Frame(kFrame)) << "no frames after the game has ended";
}

TEST(AppFrameTest, BackElsewhereGoesBackAndTheGamePlaysOn) {
    app::App app(Options());
    app.Start();
    app.world().LoadScene(0);
    ASSERT_TRUE(app.Frame(kFrame));
    // Loaded on top of the main menu, so that back has a scene to return to.
    app.world().LoadScene(1);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(app.Frame(kFrame));
    }
    ASSERT_EQ(app.world().activeSceneName(), "WeaponsSelection");
    EXPECT_TRUE(app.Frame(kFrame, true));
    // Allows up to a second for the return; each frame must still answer true, as nothing is
    // presented.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(app.Frame(kFrame));
    }
    EXPECT_EQ(app.world().activeSceneName(), "MainMenu");
    EXPECT_FALSE(app.finished());
}

TEST(AppFrameTest, AStillScreenOnceDrawnIsNotDrawnAgainUntilItChangesOrIsLost) {
    app::App app(Options());
    app.Start();
    // Past the splash, the main menu settles; the host draws whatever the frame says changed.
    for (int i = 0; i < 8 * 60; ++i) {
        if (app.Frame(kFrame)) {
            app.Presented();
        }
    }
    ASSERT_EQ(app.world().activeSceneName(), "MainMenu");
    // Counts pictures over 300 further frames, five seconds in which nothing on the screen may
    // change.
    int drawn = 0;
    for (int i = 0; i < 300; ++i) {
        if (app.Frame(kFrame)) {
            app.Presented();
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 0) << "a still main menu is drawn once, not every frame";
    // A lost picture (the window uncovered) is drawn once more, then the screen is still again.
    app.Redraw();
    EXPECT_TRUE(app.Frame(kFrame));
    app.Presented();
    EXPECT_FALSE(app.Frame(kFrame));
    // What the host draws over the game counts as part of the picture.
    EXPECT_TRUE(app.Frame(kFrame, false, 1234));
    app.Presented();
    // The same number as in the picture just presented means the host's own drawing has not
    // changed, so nothing is owed; a different number below owes a picture again.
    EXPECT_FALSE(app.Frame(kFrame, false, 1234));
    // A frame the host did not present is still owed.
    EXPECT_TRUE(app.Frame(kFrame, false, 99));
    EXPECT_TRUE(app.Frame(kFrame, false, 99));
}

TEST(AppFrameTest, TheFramesFeedTheMixerWhatIsHeard) {
    app::App app(Options());
    app.Start();
    // With no attack or decay and a full sustain, the tone is loud from its first samples, so a
    // short mix is enough to hear it.
    const nlohmann::json tone = {{"duration", 1.0},
                                 {"layers",
                                  {{{"source", "sine"},
                                    {"frequency", 440},
                                    {"gain", 0.5},
                                    {"start", 0},
                                    {"envelope", {{"attack", 0}, {"decay", 0}, {"sustain", 1}}}}}}};
    auto& source = app.world().CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>("sounds/tone.json", 1.0f, tone);
    source.Play();
    // The frame has to run between Play and the voice count, as it is what passes the playing
    // source to the mixer.
    ASSERT_TRUE(app.Frame(kFrame));
    EXPECT_EQ(app.mixer().VoiceCount(), 1u);
    // Room for 800 stereo frames, 1600 samples; MixInto is given the count of frames, not of
    // samples.
    std::vector<std::int16_t> mix(800 * 2);
    app.mixer().MixInto(mix.data(), 800);
    int loud = 0;
    for (const std::int16_t sample : mix) {
        // A sine passes through zero, so not every sample is loud: 1000 is about 3% of the 16-bit
        // range, and just over 100 of the 1600 must exceed it.
        loud += sample > 1000 || sample < -1000;
    }
    EXPECT_GT(loud, 100) << "the tone is in the mix the host's sound device pulls";
}

TEST(AppFrameTest, EveryHostStartsTheGameWithTheOptionsItsCommandLineNames) {
    app::CommandLine line;
    line.prefsFile = "settings.db";
    line.eventsFile = "events.db";
    line.seed = 42;
    line.verbose = true;
    const app::GameOptions options = app::GameOptionsFor(line);
    // The line has named no content folder yet, so the built-in one is expected; once it names one
    // below, that takes its place.
    EXPECT_EQ(options.contentDir, std::filesystem::path(PRANK_CONTENT_DIR));
    EXPECT_EQ(options.prefsFile, "settings.db");
    EXPECT_EQ(options.eventsFile, "events.db");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.echoLog);
    EXPECT_TRUE(options.echoInfo);
    EXPECT_FALSE(options.memoryPrefs);
    line.contentDir = "elsewhere";
    line.memoryPrefs = true;
    EXPECT_EQ(app::GameOptionsFor(line).contentDir, std::filesystem::path("elsewhere"));
    EXPECT_TRUE(app::GameOptionsFor(line).memoryPrefs);
}

}  // namespace
