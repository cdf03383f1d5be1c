/*
 * Checks the WAV writer by writing a computed 16-bit pattern and reading the file back, header and
 * samples. A sample's value depends only on its index in the interleaved stream, so a test can
 * write in blocks of different sizes and compare without keeping what it wrote. The cases cover a
 * closed file, one still being written, one dropped without Close, the size limit and paths that
 * cannot be written. Files go into a folder made for each test, except where /dev/null and
 * /dev/full stand in for a disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "SoundMeasure.h"
#include "app/WavWriter.h"

using app::WavWriter;

namespace {

/// A sample that differs from its neighbours on both sides and in both channels.
std::int16_t Pattern(std::size_t i) {
    // Sample 0 is 13 - 32768 = -32755 and sample 1 is 7932 - 32768 = -24836. As 7919 is odd, the
    // values repeat only after 65536 samples, so a lost, doubled or shifted block shows up. The
    // subtraction wraps in unsigned arithmetic, and the cast brings back the signed value.
    return static_cast<std::int16_t>((i * 7919 + 13) % 65536 - 32768);
}

class WavWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random name keeps test processes that run at the same time out of each other's
        // folders.
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-wav-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// Writes frames [first, first + frames) of the pattern in blocks of `block`.
    static void WritePattern(WavWriter& wav, int channels, std::size_t first, std::size_t frames,
                             std::size_t block) {
        std::vector<std::int16_t> samples;
        for (std::size_t done = 0; done < frames;) {
            // The last block may be shorter: 130000 frames in blocks of 777 end with one of 241.
            // With no frames the loop never calls Write, and a block of 0 would never end.
            const std::size_t n = std::min(block, frames - done);
            samples.resize(n * static_cast<std::size_t>(channels));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // The index runs on across blocks: in stereo, the second block of 800 frames
                // starts at sample 1600.
                samples[i] = Pattern((first + done) * static_cast<std::size_t>(channels) + i);
            }
            wav.Write(samples.data(), n);
            done += n;
        }
    }

    std::filesystem::path dir_;
};

// Both frames and block count sample frames, that is one sample for each channel; block is the
// size of one Write call.
struct Written {
    const char* name;
    int rate;
    int channels;
    std::size_t frames;
    std::size_t block;
};
void PrintTo(const Written& c, std::ostream* out) {
    *out << c.name;
}

class WavWriterWrites : public WavWriterTest, public ::testing::WithParamInterface<Written> {};

TEST_P(WavWriterWrites, ReadsBackSampleForSampleWithItsHeader) {
    const Written& c = GetParam();
    const auto file = dir_ / "out.wav";
    {
        WavWriter wav(file, c.rate, c.channels);
        WritePattern(wav, c.channels, 0, c.frames, c.block);
        EXPECT_EQ(wav.frames(), c.frames);
        wav.Close();
    }
    const sound::WavFile read = sound::ReadWav(file);
    const std::uint32_t bytes = static_cast<std::uint32_t>(c.frames * c.channels * 2);
    // The header takes 44 bytes, and the RIFF size leaves out the first 8 bytes of the file, hence
    // 36 plus the data.
    EXPECT_EQ(read.fileSize, 44u + bytes);
    EXPECT_EQ(read.riffSize, 36u + bytes);
    EXPECT_EQ(read.dataSize, bytes);
    EXPECT_EQ(read.format, 1);
    EXPECT_EQ(read.channels, c.channels);
    EXPECT_EQ(read.rate, static_cast<std::uint32_t>(c.rate));
    EXPECT_EQ(read.byteRate, static_cast<std::uint32_t>(c.rate * c.channels * 2));
    EXPECT_EQ(read.blockAlign, c.channels * 2);
    EXPECT_EQ(read.bits, 16);
    ASSERT_EQ(read.frames(), c.frames);
    for (std::size_t i = 0; i < read.samples.size(); ++i) {
        // Stops at the first wrong sample, as one slip would otherwise report thousands.
        ASSERT_EQ(read.samples[i], Pattern(i)) << "sample " << i;
    }
}

// Around one second the header is brought up to date while the file is being written.
// clang-format off
const Written kWritten[] = {
    {"Empty", 48000, 2, 0, 800},
    {"OneFrame", 48000, 2, 1, 800},
    {"JustUnderASecond", 48000, 2, 47999, 800},
    {"ASecondInOneBlock", 48000, 2, 48000, 48000},
    {"JustOverASecond", 48000, 2, 48001, 800},
    {"SecondsInOddBlocks", 48000, 2, 130000, 777},
    {"MonoAtAnotherRate", 8000, 1, 20000, 333},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, WavWriterWrites, ::testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavWriterTest, AFileCutShortReadsAsItsLastWholeSecond) {
    const auto file = dir_ / "cut.wav";
    WavWriter wav(file, 48000, 2);
    // A second and a half: 60 of the 90 blocks end exactly on the first second.
    WritePattern(wav, 2, 0, 72000, 800);
    // Read while still open, as after a crash: the header covers the first second, and the
    // file holds at least that much.
    sound::WavFile cut = sound::ReadWav(file);
    EXPECT_EQ(cut.dataSize, 48000u * 4);
    EXPECT_EQ(cut.riffSize, 36u + 48000u * 4);
    ASSERT_EQ(cut.frames(), 48000u);
    // How much of the last half second has reached the file depends on buffering, so only a lower
    // bound holds.
    EXPECT_GE(cut.fileSize, 44u + 48000u * 4);
    // The step is odd, so the samples checked alternate between the two channels.
    for (std::size_t i = 0; i < cut.samples.size(); i += 97) {
        ASSERT_EQ(cut.samples[i], Pattern(i)) << "sample " << i;
    }
    wav.Close();
    EXPECT_EQ(sound::ReadWav(file).frames(), 72000u);
}

TEST_F(WavWriterTest, DroppedWithoutCloseTheFileStillHasItsSizes) {
    const auto file = dir_ / "dropped.wav";
    {
        WavWriter wav(file, 48000, 2);
        // 1000 frames stay short of the first second, so the sizes must come from the writer's
        // destruction and not from an update along the way.
        WritePattern(wav, 2, 0, 1000, 800);
    }
    const sound::WavFile read = sound::ReadWav(file);
    EXPECT_EQ(read.dataSize, 4000u);
    EXPECT_EQ(read.fileSize, 4044u);
}

TEST_F(WavWriterTest, StopsAtTheLargestSizeAWavFileCanHold) {
    // /dev/null takes the bytes without storing them, so the limit is reached without filling a
    // disk.
    WavWriter wav("/dev/null", 48000, 2);
    const std::size_t block = std::size_t{1} << 20;
    const std::vector<std::int16_t> silence(block * 2, 0);
    // A stereo frame of 16-bit samples is 4 bytes.
    const std::uint64_t most = WavWriter::kMaxDataBytes / 4;
    while (wav.frames() + block <= most) {
        wav.Write(silence.data(), block);
    }
    try {
        // The loop ended because fewer than block frames are left, so this write must throw. The
        // same buffer is long enough for the remainder written afterwards.
        wav.Write(silence.data(), block);
        FAIL() << "wrote past the limit";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("longer than the 4 GiB a WAV file can hold"),
                  std::string::npos)
            << e.what();
    }
    // What is left still fits, to the last frame, and then nothing more.
    wav.Write(silence.data(), static_cast<std::size_t>(most - wav.frames()));
    EXPECT_EQ(wav.frames(), most);
    EXPECT_THROW(wav.Write(silence.data(), 1), std::runtime_error);
    // A refused write adds nothing to the count.
    EXPECT_EQ(wav.frames(), most);
}

struct Unwritable {
    const char* name;
    const char* path;  // under the test's folder
    const char* reason;
};
void PrintTo(const Unwritable& c, std::ostream* out) {
    *out << c.name;
}

class WavWriterRefuses : public WavWriterTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(WavWriterRefuses, NamesTheFileAndTheReason) {
    const auto file = dir_ / GetParam().path;
    try {
        WavWriter wav(file, 48000, 2);
        FAIL() << "opened " << file;
    } catch (const std::runtime_error& e) {
        // The whole message is compared, so the path and the system's reason must both be exact.
        EXPECT_EQ(std::string(e.what()),
                  "cannot write the sound file " + file.string() + ": " + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WavWriterRefuses,
                         ::testing::Values(Unwritable{"MissingFolder", "no/such/folder/a.wav",
                                                      "No such file or directory"},
                                           Unwritable{"AFolder", "", "Is a directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavWriterTest, AFullDiskFailsWithTheReason) {
    // /dev/full can be opened but fails writes for lack of space. With buffering, that may surface
    // in the constructor, in a Write or only in Close, so all three are inside the try.
    try {
        WavWriter wav("/dev/full", 48000, 2);
        WritePattern(wav, 2, 0, 96000, 800);
        wav.Close();
        FAIL() << "a full disk took two seconds of sound";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot write the sound file /dev/full: No space left on device");
    }
}

}  // namespace
