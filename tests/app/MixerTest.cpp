#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundMeasure.h"
#include "app/Mixer.h"
#include "app/SoundSynth.h"
#include "engine/Asset.h"
#include "engine/AssetLibrary.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

using app::Mixer;
using app::SoundSynth;
using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::size_t kFramesPerStep = 800;  // 1/60 s at 48 kHz

std::shared_ptr<const engine::AudioClip> ToneClip(const std::string& path, double seconds,
                                                  double hz = 500, double gain = 0.3) {
    json recipe = {{"duration", seconds},
                   {"layers",
                    {{{"source", "sine"},
                      {"frequency", hz},
                      {"gain", gain},
                      {"start", 0},
                      {"envelope", {{"attack", 0}, {"decay", 0}, {"sustain", 1}}}}}}};
    return std::make_shared<engine::AudioClip>(path, static_cast<float>(seconds), recipe);
}

/// A world with its audio system, one source and the mixer, run in step: each frame of 1/60 s
/// is followed by the mixer's update and 800 frames of mix, as the sound card would pull them.
class MixerTest : public ::testing::Test {
protected:
    engine::World world;
    engine::Audio& audio = engine::InstallAudio(world);
    SoundSynth synth{PRANK_CONTENT_DIR};
    Mixer mixer{synth};
    engine::AudioSource& source = world.CreateObject("Gun").AddComponent<engine::AudioSource>();
    std::vector<std::int16_t> heard;

    /// Runs `seconds` of frames and keeps what the mixer gave.
    void Run(double seconds) {
        const auto steps = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < steps; ++i) {
            world.Step(kFrame);
            mixer.Update(world);
            Pull(kFramesPerStep);
        }
    }
    void Pull(std::size_t frames) {
        std::vector<std::int16_t> block(frames * 2, 12345);
        mixer.MixInto(block.data(), frames);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    // Each block is mixed after the frame whose voices it plays, so what is heard starts at
    // the first frame's time: these take world times.
    static double Heard(double worldTime) { return std::max(0.0, worldTime - kFrame); }
    double Rms(double from, double to) const {
        return sound::Rms(sound::Channel(heard, Heard(from), Heard(to)));
    }
    bool Silent(double from, double to) const {
        for (std::size_t f = sound::Frame(Heard(from));
             f < std::min(sound::Frame(Heard(to)), heard.size() / 2); ++f) {
            if (heard[2 * f] != 0 || heard[2 * f + 1] != 0) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(MixerTest, PlayingShotIsAudible) {
    engine::AssetLibrary library(PRANK_CONTENT_DIR);
    source.clip = library.LoadAudioClip("sounds/guns/pistol_shot1.json");
    Run(0.1);
    EXPECT_TRUE(Silent(0, 0.1)) << "nothing plays yet";
    source.Play();
    Run(0.5);
    EXPECT_GT(sound::Peak(sound::Channel(heard, Heard(0.1), Heard(0.15))), 0.3);
    EXPECT_GT(Rms(0.1, 0.15), 0.1);
    // The shot is 0.35 s long; after it the mix is silent again.
    EXPECT_TRUE(Silent(0.47, 0.6));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerTest, MixFollowsTheClipSampleForSample) {
    source.clip = ToneClip("sounds/tone.json", 0.5);
    source.Play();
    Run(0.3);
    const auto clip = synth.Render(*source.clip);
    // Played from its first sample, at full volume and master volume, under the limiter's knee.
    for (std::size_t i = 0; i < sound::Frame(0.3) * 2; i += 101) {
        ASSERT_NEAR(heard[i], clip->samples[i], 1) << "sample " << i;
    }
}

TEST_F(MixerTest, VolumesScaleTheMix) {
    struct Case {
        float volume;
        float master;
    };
    const Case cases[] = {{1, 1}, {0.5f, 1}, {1, 0.25f}, {0.5f, 0.5f}};
    source.clip = ToneClip("sounds/tone.json", 2.0);
    const auto clip = synth.Render(*source.clip);
    const double full = sound::Rms(sound::Channel(clip->samples, 0, 0.2));
    for (const Case& c : cases) {
        heard.clear();
        source.volume = c.volume;
        audio.masterVolume(c.master);
        source.Play();
        Run(0.2);
        EXPECT_NEAR(Rms(0.02, 0.2) / full, c.volume * c.master, 0.01)
            << "volume " << c.volume << " master " << c.master;
        source.Stop();
        Run(0.05);
    }
}

TEST_F(MixerTest, MasterVolumeZeroSilencesEverything) {
    audio.masterVolume(0);
    engine::AudioSource& other = world.CreateObject("Other").AddComponent<engine::AudioSource>();
    source.clip = ToneClip("sounds/a.json", 1.0, 400);
    other.clip = ToneClip("sounds/b.json", 1.0, 900);
    source.Play();
    other.Play();
    Run(0.3);
    EXPECT_EQ(mixer.VoiceCount(), 2u) << "still played, only not heard";
    EXPECT_TRUE(Silent(0, 0.3));

    // Turned down while they play, the sound fades within the ramp and stays silent.
    heard.clear();
    audio.masterVolume(1);
    Run(0.1);
    EXPECT_GT(Rms(0.02, 0.1), 0.1);
    audio.masterVolume(0);
    Run(0.2);
    EXPECT_TRUE(Silent(0.1 + kFrame + Mixer::kRampSeconds, 0.3));
}

TEST_F(MixerTest, LoopingVoiceKeepsGoingAndOneShotEnds) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        heard.clear();
        source.clip = ToneClip(loop ? "sounds/loop.json" : "sounds/once.json", 0.1);
        source.loop = loop;
        source.Play();
        Run(1.0);
        const double first = Rms(0.02, 0.1);
        EXPECT_GT(first, 0.1);
        if (loop) {
            EXPECT_NEAR(Rms(0.85, 0.95), first, 0.01);
            EXPECT_EQ(mixer.VoiceCount(), 1u);
        } else {
            EXPECT_TRUE(Silent(0.1 + kFrame, 1.0));
            EXPECT_EQ(mixer.VoiceCount(), 0u);
        }
        source.Stop();
        Run(0.05);
    }
}

TEST_F(MixerTest, StopFadesOutAtOnce) {
    source.clip = ToneClip("sounds/tone.json", 2.0);
    source.loop = true;
    source.Play();
    Run(0.2);
    source.Stop();
    Run(0.2);
    // The stop is seen at the next frame's update; the fade takes kRampSeconds.
    EXPECT_TRUE(Silent(0.2 + kFrame + Mixer::kRampSeconds, 0.4));
    EXPECT_GT(Rms(0.1, 0.2), 0.1);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerTest, DelayedSoundStartsWhenItsDelayIsOver) {
    source.clip = ToneClip("sounds/tone.json", 1.0);
    source.PlayDelayed(0.25f);
    Run(0.5);
    EXPECT_TRUE(Silent(0, 0.24));
    EXPECT_GT(Rms(0.28, 0.5), 0.1);
}

TEST_F(MixerTest, PitchPlaysFasterAndHigher) {
    source.clip = ToneClip("sounds/tone.json", 0.4, 500);
    source.pitch = 2;
    source.Play();
    Run(0.4);
    EXPECT_NEAR(sound::ZeroCrossings(sound::Channel(heard, Heard(0.02), Heard(0.18))),
                2 * 1000 * 0.16, 4);
    // 0.4 s at double speed is over after 0.2 s.
    EXPECT_TRUE(Silent(0.22, 0.4));
}

TEST_F(MixerTest, CatchesUpWithTheWorldWhenFarBehind) {
    // A rising tone, so each moment of it sounds different from every other.
    json chirp = {{"duration", 2.0},
                  {"layers",
                   {{{"source", "sine"},
                     {"frequency", 200},
                     {"sweepTo", 2000},
                     {"gain", 0.3},
                     {"envelope", {{"attack", 0}, {"decay", 2.0}, {"sustain", 1}}}}}}};
    source.clip = std::make_shared<engine::AudioClip>("sounds/chirp.json", 2.0f, chirp);
    source.Play();
    // Frames run but nothing is pulled, as when the sound card stalls: half a second.
    for (int i = 0; i < 30; ++i) {
        world.Step(kFrame);
        mixer.Update(world);
    }
    Pull(800);
    // Where in the clip the mix goes on: the best match of what was heard.
    const auto clip = synth.Render(*source.clip);
    std::size_t best = 0;
    double bestError = 1e18;
    for (std::size_t at = 0; at + 800 <= clip->frames(); ++at) {
        double error = 0;
        for (std::size_t f = 0; f < 800; f += 5) {
            const double d = heard[2 * f] - clip->samples[2 * (at + f)];
            error += d * d;
        }
        if (error < bestError) {
            bestError = error;
            best = at;
        }
    }
    const double behind = 0.5 - static_cast<double>(best) / sound::kRate;
    EXPECT_LT(bestError / 160, 4.0) << "the mix is the clip itself, within 2 steps a sample";
    EXPECT_GE(behind, 0.0);
    EXPECT_LE(behind, Mixer::kResyncSeconds);
}

TEST_F(MixerTest, BrokenClipIsReportedOnceAndStaysSilent) {
    source.clip = std::make_shared<engine::AudioClip>(
        "sounds/broken.json", 0.5f, json{{"duration", 0.5}, {"layers", {{{"source", "kazoo"}}}}});
    source.Play();
    Run(0.2);
    source.Play();
    Run(0.2);
    EXPECT_TRUE(Silent(0, 0.4));
    int reports = 0;
    for (const std::string& e : world.log().Errors()) {
        reports += e.find("sounds/broken.json") != std::string::npos;
    }
    EXPECT_EQ(reports, 1);
}

}  // namespace
