#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "SoundMeasure.h"
#include "app/AudioRecorder.h"
#include "app/Mixer.h"
#include "app/SoundSynth.h"
#include "engine/AssetLibrary.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

using app::AudioRecorder;

namespace {

constexpr double kFrame = 1.0 / 60;

class AudioRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-recorder-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

// Beside the recorder, a mixer is pulled by hand the way the sound card would after every
// frame: the file must hold exactly what that mixer gave.
TEST_F(AudioRecorderTest, RecordsWhatTheMixerPlaysAfterEachFrame) {
    engine::World world;
    engine::InstallAudio(world);
    engine::AssetLibrary library(PRANK_CONTENT_DIR);
    auto& gun = world.CreateObject("Gun").AddComponent<engine::AudioSource>();
    gun.clip = library.LoadAudioClip("sounds/guns/pistol_shot1.json");
    auto& hum = world.CreateObject("Hum").AddComponent<engine::AudioSource>();
    hum.clip = library.LoadAudioClip("sounds/devices/saber_hum.json");
    hum.loop = true;
    hum.volume = 0.5f;

    const auto file = dir_ / "mix.wav";
    auto& recorder = world.AddSystem<AudioRecorder>(world, PRANK_CONTENT_DIR, file);
    app::SoundSynth synth(PRANK_CONTENT_DIR);
    app::Mixer byHand(synth);
    std::vector<std::int16_t> heard;
    std::vector<std::int16_t> block(800 * 2);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            byHand.Update(world);
            byHand.MixInto(block.data(), 800);
            heard.insert(heard.end(), block.begin(), block.end());
        }
    };
    run(6);
    hum.Play();
    run(12);
    gun.Play();
    run(30);
    hum.Stop();
    run(12);
    recorder.Finish();

    const sound::WavFile wav = sound::ReadWav(file);
    ASSERT_EQ(wav.frames(), 60u * 800);
    EXPECT_EQ(wav.samples, heard);
    EXPECT_EQ(sound::Measure(wav, 0, 6 * kFrame).peak, sound::kSilent)
        << "nothing plays in the first frames";
    EXPECT_GT(sound::Measure(wav, 18 * kFrame, 20 * kFrame).peak, -6.0) << "the shot";
}

struct Frames {
    const char* name;
    double startAfter;  // seconds the world ran before recording began
    double frameSeconds;
    int count;
    std::uint64_t soundFrames;
};
void PrintTo(const Frames& c, std::ostream* out) {
    *out << c.name;
}

class AudioRecorderLength : public AudioRecorderTest,
                            public ::testing::WithParamInterface<Frames> {};

// The sound follows the world's total real time, to the sample: frames that are not a whole
// number of samples long leave no remainder behind, and nothing drifts over a long run.
TEST_P(AudioRecorderLength, SoundLastsAsLongAsTheFramesTogether) {
    const Frames& c = GetParam();
    engine::World world;
    engine::InstallAudio(world);
    if (c.startAfter > 0) {
        world.Run(c.startAfter, kFrame);
    }
    // Nowhere on disk: ten minutes of sound would be 115 MB.
    auto& recorder = world.AddSystem<AudioRecorder>(world, PRANK_CONTENT_DIR, "/dev/null");
    for (int i = 0; i < c.count; ++i) {
        world.Step(c.frameSeconds);
    }
    EXPECT_EQ(recorder.frames(), c.soundFrames);
    recorder.Finish();
}

// clang-format off
const Frames kFrames[] = {
    {"TenMinutesOfSixtieths", 0, 1.0 / 60, 36000, 28'800'000},
    {"SeventhsOfASecond", 0, 1.0 / 7, 210, 1'440'000},
    {"ThirdsOfASample", 0, 1.0 / 144000, 300000, 100'000},
    {"FramesLongerThanAMixBlock", 0, 1.3, 10, 624'000},
    {"FramesWithoutTime", 0, 0, 50, 0},
    {"StartedLate", 0.55, 1.0 / 60, 60, 48'000},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, AudioRecorderLength, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
