#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "SoundMeasure.h"
#include "app/HeadlessRun.h"

namespace {

/// The main menu first, where nothing is heard; then the pistol, whose reload sound plays out
/// before the one shot, fired once the loading panel has gone.
const char kPistol[] =
    "setpref SelectedWeaponType 3\n"
    "set MS_GameManger.GunId 0\n"
    "wait 0.5\n"
    "load Gameplay\n"
    "wait 4.5\n"
    "tap 540 1000\n"
    "wait 0.5\n";

/// The scenario's length: its waits, and one frame each for the load and the tap.
double PistolSeconds(double fps) {
    return 5.5 + 2.0 / fps;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs a scenario on the shipped content with a recording and keeps what it printed.
class AudioOut : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-audio-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "scenario.txt") << kPistol;
        line_.scenario = dir_ / "scenario.txt";
        line_.memoryPrefs = true;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    int Run() {
        out_.str("");
        err_.str("");
        return app::RunHeadless(line_, out_, err_);
    }

    app::CommandLine line_;
    std::filesystem::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

struct Recording {
    const char* name;
    double fps;
    std::uint64_t seed;
    bool screenshot;
};
void PrintTo(const Recording& c, std::ostream* out) {
    *out << c.name;
}

class AudioOutRecords : public AudioOut, public ::testing::WithParamInterface<Recording> {};

TEST_P(AudioOutRecords, TheWholeRunAsTheGameHeardIt) {
    const Recording& c = GetParam();
    line_.fps = c.fps;
    line_.seed = c.seed;
    if (c.screenshot) {
        line_.screenshot = dir_ / "end.png";
    }
    line_.audioOut = dir_ / "run.wav";
    ASSERT_EQ(Run(), 0) << err_.str();
    const std::string trace = out_.str();

    const sound::WavFile wav = sound::ReadWav(line_.audioOut);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 48000u);
    EXPECT_EQ(wav.byteRate, 48000u * 4);
    EXPECT_EQ(wav.blockAlign, 4);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
    EXPECT_EQ(wav.dataSize, wav.fileSize - 44);
    EXPECT_EQ(wav.frames(), static_cast<std::size_t>(std::llround(PistolSeconds(c.fps) * 48000)));

    // When the first sound is heard and when the shot is fired, from the trace.
    double firstHeard = -1;
    double shot = -1;
    std::istringstream lines(trace);
    for (std::string text; std::getline(lines, text);) {
        const auto e = nlohmann::json::parse(text);
        if (e["event"] != "sound.play" || e["volume"] <= 0) {
            continue;
        }
        if (firstHeard < 0) {
            firstHeard = e["t"];
        }
        if (shot < 0 && e["clip"].get<std::string>().starts_with("pistol_shot")) {
            shot = e["t"];
        }
    }
    ASSERT_GT(firstHeard, 0) << trace;
    ASSERT_GT(shot, firstHeard) << trace;
    // A frame's sound is mixed after the frame: what it starts is heard from its beginning.
    const double frame = 1.0 / c.fps;
    const double heard = firstHeard - frame;
    const double fired = shot - frame;
    EXPECT_NEAR(heard, 0.5, 1e-4) << "the first sound comes with the gameplay screen";
    EXPECT_EQ(sound::Measure(wav, 0, heard).peak, sound::kSilent) << "the menu is silent";
    EXPECT_GT(sound::Measure(wav, heard, heard + frame).peak, -30.0) << "the reload sound";
    EXPECT_EQ(sound::Measure(wav, fired - 0.25, fired).peak, sound::kSilent)
        << "the reload has ended and the shot not begun";
    EXPECT_GT(sound::Measure(wav, fired, fired + 0.05).peak, -20.0) << "the shot";
    if (c.screenshot) {
        EXPECT_TRUE(std::filesystem::exists(line_.screenshot));
    }

    // The same seed again gives the same file, byte for byte, and the same trace.
    const std::string bytes = Bytes(line_.audioOut);
    line_.audioOut = dir_ / "again.wav";
    ASSERT_EQ(Run(), 0) << err_.str();
    EXPECT_TRUE(Bytes(line_.audioOut) == bytes) << "the second recording differs";
    EXPECT_EQ(out_.str(), trace);
    // Recording changes nothing in the game.
    line_.audioOut.clear();
    ASSERT_EQ(Run(), 0) << err_.str();
    EXPECT_EQ(out_.str(), trace);
}

// clang-format off
const Recording kRecordings[] = {
    {"SixtyFramesASecond", 60, 1, false},
    {"TwentyFourFramesASecond", 24, 1, false},
    // 48000 / 7 is no whole number of samples a frame.
    {"SevenFramesASecondWithSeedAndScreenshot", 7, 1234, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, AudioOutRecords, ::testing::ValuesIn(kRecordings),
                         [](const auto& info) { return std::string(info.param.name); });

struct Unwritable {
    const char* name;
    const char* file;  // under the test's folder, or an absolute path
    int exitCode;
    const char* reason;
};
void PrintTo(const Unwritable& c, std::ostream* out) {
    *out << c.name;
}

class AudioOutFails : public AudioOut, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(AudioOutFails, WithTheFileTheReasonAndItsExitCode) {
    const Unwritable& c = GetParam();
    line_.audioOut = dir_ / c.file;  // an absolute path replaces the folder
    EXPECT_EQ(Run(), c.exitCode);
    const std::string expected =
        "cannot write the sound file " + line_.audioOut.string() + ": " + c.reason + "\n";
    const std::string err = err_.str();
    EXPECT_TRUE(err.starts_with("error: ")) << err;
    EXPECT_TRUE(err.ends_with(expected)) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    if (c.exitCode == 2) {
        EXPECT_EQ(out_.str(), "") << "nothing ran";
    }
}

// clang-format off
const Unwritable kUnwritable[] = {
    {"MissingFolder", "no/such/folder/run.wav", 2, "No such file or directory"},
    {"AFolder", "", 2, "Is a directory"},
    {"FullDisk", "/dev/full", 1, "No space left on device"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, AudioOutFails, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
