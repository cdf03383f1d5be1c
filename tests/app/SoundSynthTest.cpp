/*
 * Renders sounds through SoundSynth and checks the samples by measurement: zero crossings for
 * pitch, RMS and peak for level, a DFT for how power spreads over frequency. Most synthesis tests
 * start from a minimal recipe built by Tone or Noise, alter one or two values and pass it to the
 * static RenderRecipe. The firearm and WAV tests instead go through an instance's Render with an
 * AudioClip, which also brings in files on disk and the cache. Expected values are worked out from
 * the recipe, so changing a duration, gain or window means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundMeasure.h"
#include "app/SoundSynth.h"
#include "engine/Asset.h"
#include "engine/AssetLibrary.h"
#include "support/CaseNames.h"

using app::SoundBuffer;
using app::SoundSynth;
using nlohmann::json;

namespace {

/// One held tone: full level from the first sample to the last.
json Tone(const std::string& source, double hz, double seconds, double gain = 0.5) {
    // The extra pair of braces makes "layers" an array holding one object, which is why tests
    // reach it as ["layers"][0]. No attack, no decay and a sustain of 1 keep the level flat, so a
    // measuring window can sit anywhere in the tone.
    return {{"duration", seconds},
            {"layers",
             {{{"source", source},
               {"frequency", hz},
               {"gain", gain},
               {"start", 0},
               {"envelope", {{"attack", 0}, {"decay", 0}, {"sustain", 1}}}}}}};
}

json Noise(double seconds, json filter = nullptr) {
    json layer = {{"source", "noise"},
                  {"gain", 0.5},
                  {"start", 0},
                  {"envelope", {{"attack", 0}, {"decay", 0}, {"sustain", 1}}}};
    // A null filter leaves the key out of the layer altogether instead of storing a null under it.
    if (!filter.is_null()) {
        layer["filter"] = filter;
    }
    return {{"duration", seconds}, {"layers", {layer}}};
}

/// The spectral flatness between 1 and 4 kHz, where a shot's crack lives and its thump does not.
double CrackFlatness(const std::vector<double>& x) {
    // The spectrum holds only half as many bins as x has samples, so the bin frequency below has
    // to be worked out from x.size(). For 0.05 s of sound the bins lie about 20 Hz apart, and the
    // band covers roughly bins 50 to 200.
    const std::vector<double> power = sound::PowerSpectrum(x);
    double logSum = 0;
    double sum = 0;
    int bins = 0;
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * sound::kRate / static_cast<double>(x.size());
        if (hz >= 1000 && hz <= 4000) {
            // The tiny offset keeps the logarithm finite when a bin holds no power.
            logSum += std::log(power[k] + 1e-20);
            sum += power[k];
            ++bins;
        }
    }
    // Averaging logarithms gives the geometric mean without multiplying some 150 powers together,
    // which could leave the range of a double. The input must be long enough to put at least one
    // bin in the band, or this divides by zero.
    return std::exp(logSum / bins) / (sum / bins);
}

TEST(SoundSynthTest, SameRecipeAndPathGiveTheSameSamplesAndAnotherPathOtherNoise) {
    const json recipe = Noise(0.2);
    const SoundBuffer a = SoundSynth::RenderRecipe(recipe, "sounds/a.json");
    const SoundBuffer again = SoundSynth::RenderRecipe(recipe, "sounds/a.json");
    const SoundBuffer b = SoundSynth::RenderRecipe(recipe, "sounds/b.json");
    EXPECT_EQ(a.samples, again.samples);
    // Equal lengths are required first, so the inequality below can only come from the sample
    // values.
    ASSERT_EQ(a.samples.size(), b.samples.size());
    EXPECT_NE(a.samples, b.samples);
    EXPECT_GT(sound::Rms(sound::Channel(a.samples, 0, 0.2)), 0.1);
}

TEST(SoundSynthTest, LengthFollowsTheDuration) {
    // Values such as 0.35 and 2.2 have no exact binary form, so cutting the product with the rate
    // instead of rounding it could lose a frame.
    for (double seconds : {0.02, 0.08, 0.35, 1.0, 2.2}) {
        const SoundBuffer buffer = SoundSynth::RenderRecipe(Tone("sine", 440, seconds), "t");
        EXPECT_EQ(buffer.frames(), sound::Frame(seconds)) << seconds;
        EXPECT_EQ(buffer.samples.size(), 2 * buffer.frames());
    }
}

struct PitchCase {
    const char* source;
    double hz;
};

class SoundSynthPitch : public ::testing::TestWithParam<PitchCase> {};

// A periodic wave of these shapes changes sign twice a cycle, so over one second 440 Hz should
// give 880 crossings. The margin of 3 allows for cycles cut at the ends of the window.
TEST_P(SoundSynthPitch, ZeroCrossingsCountTwicePerCycle) {
    const PitchCase c = GetParam();
    const SoundBuffer buffer = SoundSynth::RenderRecipe(Tone(c.source, c.hz, 1.0), "t");
    const int crossings = sound::ZeroCrossings(sound::Channel(buffer.samples, 0, 1.0));
    EXPECT_NEAR(crossings, 2 * c.hz, 3) << c.source << " " << c.hz;
    EXPECT_EQ(buffer.samples[0], buffer.samples[1]) << "both sides carry the same sound";
}

INSTANTIATE_TEST_SUITE_P(Sources, SoundSynthPitch,
                         ::testing::Values(PitchCase{"sine", 110}, PitchCase{"sine", 440},
                                           PitchCase{"sine", 1800}, PitchCase{"square", 300},
                                           PitchCase{"saw", 90}, PitchCase{"triangle", 700}),
                         [](const ::testing::TestParamInfo<PitchCase>& info) {
                             // Test names must be unique and free of spaces, so the text passes
                             // through TestNameOf, and the pitch is included because "sine" occurs
                             // three times.
                             return TestNameOf(std::string(info.param.source) + " at " +
                                               std::to_string(static_cast<int>(info.param.hz)) +
                                               " Hz");
                         });

TEST(SoundSynthTest, SweepGlidesExponentiallyOverTheEnvelope) {
    json recipe = Tone("sine", 2000, 1.2, 0.3);
    recipe["layers"][0]["sweepTo"] = 500;
    // The glide lasts as long as attack and decay together, here 1 s of the 1.2 s. With sustain at
    // 1 the decay does not lower the level, so only the pitch moves.
    recipe["layers"][0]["envelope"] = {{"attack", 0}, {"decay", 1.0}, {"sustain", 1}};
    const SoundBuffer buffer = SoundSynth::RenderRecipe(recipe, "t");
    // The mean pitch over a window, in steps of 1 / (2 * width): one crossing more or less is 25
    // Hz over 0.02 s but only 5 Hz over 0.1 s. That is why the shortest window has the widest
    // tolerance.
    auto hz = [&](double from, double to) {
        return sound::ZeroCrossings(sound::Channel(buffer.samples, from, to)) / (2 * (to - from));
    };
    // The window's middle is 0.01 s into the glide, where 2000 * 0.25^0.01 is about 1972 Hz.
    EXPECT_NEAR(hz(0.0, 0.02), 2000 * std::pow(0.25, 0.01), 60);
    // Half way through an exponential glide is the geometric mean; a straight one would be 1250.
    EXPECT_NEAR(hz(0.45, 0.55), 1000, 40);
    // Held at the end of the envelope.
    EXPECT_NEAR(hz(1.05, 1.2), 500, 15);
}

TEST(SoundSynthTest, EnvelopeRisesDecaysToSustainAndReleasesAtTheEnd) {
    // A gain of 0.1 keeps the peaks far from the soft clip, so they can be compared directly with
    // gain times envelope.
    json recipe = Tone("sine", 1000, 1.0, 0.1);
    recipe["layers"][0]["envelope"] = {
        {"attack", 0.1}, {"decay", 0.2}, {"sustain", 0.5}, {"release", 0.1}};
    const SoundBuffer buffer = SoundSynth::RenderRecipe(recipe, "t");
    // At 1 kHz the wave reaches an extreme every 0.5 ms, so even a window of 4 ms catches several
    // and its peak follows the envelope.
    auto peak = [&](double from, double to) {
        return sound::Peak(sound::Channel(buffer.samples, from, to));
    };
    EXPECT_NEAR(peak(0.045, 0.05), 0.05, 0.004) << "half way up the attack";
    EXPECT_NEAR(peak(0.098, 0.102), 0.1, 0.004) << "the top of the attack";
    EXPECT_GT(peak(0.14, 0.15), 0.06) << "falling, but not yet at the sustain level";
    EXPECT_NEAR(peak(0.31, 0.6), 0.05, 0.003) << "sustain";
    // The release ends with the sound, so it starts at 0.9 s. At 0.95 s the level is 0.1 * 0.5 *
    // 0.5 = 0.025.
    EXPECT_NEAR(peak(0.945, 0.955), 0.025, 0.003) << "half way through the release";
    EXPECT_LT(peak(0.995, 1.0), 0.003);
}

TEST(SoundSynthTest, LayerStartsAtItsTimeAndIsSilentBefore) {
    json recipe = Tone("sine", 440, 0.5);
    recipe["layers"][0]["start"] = 0.25;
    const SoundBuffer buffer = SoundSynth::RenderRecipe(recipe, "t");
    // Exactly zero is expected: the window excludes the frame at 0.25 s, where the layer begins.
    EXPECT_EQ(sound::Peak(sound::Channel(buffer.samples, 0, 0.25)), 0.0);
    EXPECT_GT(sound::Rms(sound::Channel(buffer.samples, 0.26, 0.45)), 0.2);
}

struct FilterCase {
    const char* type;
    double cutoff;
    double q;
    double probeHz;
    double gain;  // expected output level over input level
    double tolerance;
};

// A steady sine leaves a linear filter as a sine of the same pitch, so the ratio of output to
// input RMS is the filter's gain at that one frequency.
TEST(SoundSynthTest, FiltersPassAndStopTheRightFrequencies) {
    // At the cutoff of a second-order low-pass the gain equals q: 0.7071 gives 0.707 and 4 gives
    // 4. Two octaves from its centre an ideal band-pass with q 2 passes 1 / sqrt(1 + 4 * 3.75^2),
    // about 0.132, close to the values listed for 500 and 8000 Hz.
    const FilterCase cases[] = {
        {"lowpass", 1000, 0.7071, 100, 1.0, 0.02},
        {"lowpass", 1000, 0.7071, 1000, 0.707, 0.02},   // the cutoff is 3 dB down
        {"lowpass", 1000, 0.7071, 8000, 0.013, 0.004},  // 12 dB an octave, a little more up high
        {"highpass", 1000, 0.7071, 8000, 1.0, 0.02},
        {"highpass", 1000, 0.7071, 1000, 0.707, 0.02},
        {"highpass", 1000, 0.7071, 125, 0.016, 0.004},
        {"bandpass", 2000, 2, 2000, 1.0, 0.02},
        {"bandpass", 2000, 2, 500, 0.131, 0.01},
        {"bandpass", 2000, 2, 8000, 0.119, 0.01},
        {"lowpass", 1000, 4, 1000, 4.0, 0.1},  // resonance lifts the cutoff
    };
    for (const FilterCase& c : cases) {
        // Quiet enough that the soft clip leaves it alone, even at a resonance of 4.
        const double level = 0.02;
        json recipe = Tone("sine", c.probeHz, 0.5, level);
        recipe["layers"][0]["filter"] = {{"type", c.type}, {"cutoff", c.cutoff}, {"q", c.q}};
        const SoundBuffer buffer = SoundSynth::RenderRecipe(recipe, "t");
        // Measuring from 0.2 s skips the filter's response to the sudden start, which would
        // otherwise count as gain.
        const double out = sound::Rms(sound::Channel(buffer.samples, 0.2, 0.45));
        // A sine's RMS is its peak over the square root of 2, so the input measures about 0.0141,
        // and an output of 0.01 means a gain of 0.707.
        EXPECT_NEAR(out / (level / std::sqrt(2.0)), c.gain, c.tolerance)
            << c.type << " " << c.cutoff << " Hz, probed at " << c.probeHz << " Hz";
    }
}

TEST(SoundSynthTest, MixIsSoftClippedNotWrapped) {
    json recipe = Tone("square", 100, 0.1, 1.0);
    // The copy starts at the same time with the same pitch, so the layers add up to twice full
    // scale instead of cancelling.
    recipe["layers"].push_back(recipe["layers"][0]);
    const SoundBuffer buffer = SoundSynth::RenderRecipe(recipe, "t");
    const std::vector<double> x = sound::Channel(buffer.samples, 0.01, 0.09);
    EXPECT_LE(sound::Peak(x), 1.0);
    // Clipping has to hold the mix near full scale, not turn it down. The window spans 8 cycles of
    // 100 Hz, hence the 16 crossings below; wrapped samples would add more.
    EXPECT_GT(sound::Peak(x), 0.9);
    // Two full-scale squares in step never flip sign within a half cycle.
    EXPECT_NEAR(sound::ZeroCrossings(x), 16, 1);
}

struct BrokenCase {
    const char* what;
    json recipe;
    // The JSON pointer to the offending value, which the error message must contain.
    const char* where;
};

TEST(SoundSynthTest, BrokenRecipeNamesTheValue) {
    json good = Tone("sine", 440, 0.1);
    // Each case gets its own copy of the good recipe with a single change, so the error can only
    // be about that change.
    auto with = [&](const std::function<void(json&)>& change) {
        json r = good;
        change(r);
        return r;
    };
    const BrokenCase cases[] = {
        {"no duration", with([](json& r) { r.erase("duration"); }), "/duration"},
        {"no layers", with([](json& r) { r.erase("layers"); }), "/layers"},
        {"unknown source", with([](json& r) { r["layers"][0]["source"] = "violin"; }),
         "/layers/0/source"},
        {"tone without pitch", with([](json& r) { r["layers"][0].erase("frequency"); }),
         "/layers/0/frequency"},
        {"gain above 1", with([](json& r) { r["layers"][0]["gain"] = 2; }), "/layers/0/gain"},
        {"no envelope", with([](json& r) { r["layers"][0].erase("envelope"); }),
         "/layers/0/envelope"},
        {"unknown filter", with([](json& r) {
             // The cutoff is present so that the type is the only thing to object to.
             r["layers"][0]["filter"] = {{"type", "comb"}, {"cutoff", 100}};
         }),
         "/layers/0/filter/type"},
    };
    for (const BrokenCase& c : cases) {
        // The exception is caught by hand because its text is checked too; one of another type is
        // not caught here and fails the test.
        try {
            SoundSynth::RenderRecipe(c.recipe, "t");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

/// Every firearm shot of the game: a crack of noise, a low thump and a tail that fades out.
class FirearmShot : public ::testing::TestWithParam<const char*> {};

TEST_P(FirearmShot, HasNoiseCrackThumpAndTail) {
    // The library and the synth take the same root because the clip's path is relative to it.
    engine::AssetLibrary library(PRANK_CONTENT_DIR);
    SoundSynth synth(PRANK_CONTENT_DIR);
    const auto clip = library.LoadAudioClip(std::string("sounds/guns/") + GetParam() + ".json");
    const auto buffer = synth.Render(*clip);
    // The head is kept to 50 ms also because PowerSpectrum is a plain DFT, whose cost grows with
    // the square of the length.
    const std::vector<double> head = sound::Channel(buffer->samples, 0, 0.05);

    // Noise is flat across the crack's band; a beep or a zap there is one tall peak.
    EXPECT_GT(CrackFlatness(head), 0.15);
    const std::vector<double> first = sound::Channel(buffer->samples, 0, 0.1);
    // Over 0.1 s the bins are 10 Hz apart, so the 19 or so lowest must hold more than half of the
    // power.
    EXPECT_GT(sound::PowerBelow(sound::PowerSpectrum(first), 200, first.size()), 0.5);
    const double headRms = sound::Rms(head);
    EXPECT_GT(headRms, 0.1);
    const double tail = sound::Rms(sound::Channel(buffer->samples, 0.1, 0.2));
    // The tail must lie between 1% of the head's level and the head itself: still sounding, but
    // fading. The last 10 ms must then fall below that same 1%.
    EXPECT_GT(tail, 0.01 * headRms);
    EXPECT_LT(tail, headRms);
    EXPECT_LT(sound::Rms(sound::Channel(buffer->samples, clip->length() - 0.01, clip->length())),
              0.01 * headRms);
}

INSTANTIATE_TEST_SUITE_P(Guns, FirearmShot,
                         ::testing::Values("pistol_shot1", "revolver_shot2", "desert_eagle_shot1",
                                           "machine_pistol_shot1", "assault_rifle_shot1",
                                           "sniper_rifle_shot2", "anti_materiel_rifle_shot1",
                                           "rocket_launcher_shot1", "howitzer_shot2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return TestNameOf(info.param);
                         });

TEST(SoundSynthTest, BeepIsNotTakenForACrack) {
    // The measure the shots pass must fail for a tone, or it proves nothing.
    const SoundBuffer beep = SoundSynth::RenderRecipe(Tone("square", 2000, 0.05), "t");
    // The tone's power gathers around bin 100, and its next harmonic, 6 kHz, lies outside the
    // band. The bins between stay almost empty and pull the geometric mean down.
    EXPECT_LT(CrackFlatness(sound::Channel(beep.samples, 0, 0.05)), 0.05);
}

// ---- WAV files ----

struct WavCase {
    const char* name;
    int bits;
    // Written as format 3 instead of 1; the samples are then 4-byte floats, so bits must be 32.
    bool isFloat;
    int channels;
    int rate;
};

// WAV numbers are stored low byte first, and shifting gives that order on a host of either
// endianness. Negative samples arrive in two's complement, so their low bytes are already right
// for 16 and 24 bits.
void WriteLittle(std::ofstream& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

/// A 1 kHz sine at half scale; the right channel (if any) is the left one turned over.
void WriteWav(const std::filesystem::path& file, const WavCase& c, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * c.rate));
    const int bytes = c.bits / 8;
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t data = static_cast<std::uint32_t>(frames * c.channels * bytes);
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format block
    // and 8 for the data header make 36, plus the samples.
    WriteLittle(out, 36 + data, 4);
    out << "WAVEfmt ";
    WriteLittle(out, 16, 4);
    WriteLittle(out, c.isFloat ? 3 : 1, 2);
    WriteLittle(out, static_cast<std::uint64_t>(c.channels), 2);
    WriteLittle(out, static_cast<std::uint64_t>(c.rate), 4);
    WriteLittle(out, static_cast<std::uint64_t>(c.rate * c.channels * bytes), 4);
    WriteLittle(out, static_cast<std::uint64_t>(c.channels * bytes), 2);
    WriteLittle(out, static_cast<std::uint64_t>(c.bits), 2);
    out << "data";
    WriteLittle(out, data, 4);
    for (int f = 0; f < frames; ++f) {
        const double v = 0.5 * std::sin(2 * std::numbers::pi * 1000 * f / c.rate);
        for (int ch = 0; ch < c.channels; ++ch) {
            const double s = ch == 0 ? v : -v;
            if (c.isFloat) {
                const float fv = static_cast<float>(s);
                std::uint32_t raw = 0;
                // Copying the bytes gives the float's bit pattern without breaking the aliasing
                // rules.
                std::memcpy(&raw, &fv, 4);
                WriteLittle(out, raw, 4);
            } else if (c.bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so the half-scale peaks land
                // at 192 and 65.
                WriteLittle(out, static_cast<std::uint64_t>(std::lround(128 + s * 127)), 1);
            } else {
                // Signed full scale is 2^(bits - 1) - 1, or 32767 for 16 bits. The 32-bit case
                // took the float branch above, so the shift stays within an int.
                const auto scaled =
                    static_cast<std::int64_t>(std::lround(s * ((1 << (c.bits - 1)) - 1)));
                WriteLittle(out, static_cast<std::uint64_t>(scaled), bytes);
            }
        }
    }
}

class SoundSynthWav : public ::testing::TestWithParam<WavCase> {
protected:
    void SetUp() override {
        // A random suffix gives each test its own directory, so cases running in parallel do not
        // delete each other's files.
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("prank-wav-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_ / "sounds");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_P(SoundSynthWav, IsReadAtTheMixRateWithItsPitchLevelAndSides) {
    const WavCase c = GetParam();
    WriteWav(dir_ / "sounds" / "tone.wav", c, 0.5);
    engine::AssetLibrary library(dir_);
    const auto clip = library.LoadAudioClip("sounds/tone.wav");
    SoundSynth synth(dir_);
    const auto buffer = synth.Render(*clip);

    // Half a second is counted at the mix rate, so a 24 kHz file has to be resampled, not merely
    // copied.
    EXPECT_EQ(buffer->frames(), sound::Frame(0.5)) << c.name;
    const std::vector<double> left = sound::Channel(buffer->samples, 0, 0.5, 0);
    const std::vector<double> right = sound::Channel(buffer->samples, 0, 0.5, 1);
    // 1 kHz over half a second gives 1000 crossings; playing the file's frames at the wrong rate
    // would shift this count.
    EXPECT_NEAR(sound::ZeroCrossings(left), 1000, 3) << c.name;
    EXPECT_NEAR(sound::Peak(left), 0.5, 0.02) << c.name;
    // A mono file must sound alike on both sides, while WriteWav turns the right channel of a
    // stereo file over. Swapped or merged channels would therefore show up here or in the peak.
    const double sign = c.channels == 1 ? 1.0 : -1.0;
    for (std::size_t i = 0; i < left.size(); i += 997) {
        EXPECT_NEAR(right[i], sign * left[i], 0.02) << c.name << " frame " << i;
    }
    // This compares the returned pointers, not the samples: a second Render must hand back the
    // very same buffer.
    EXPECT_EQ(synth.Render(*clip), buffer) << "kept by path";
}

INSTANTIATE_TEST_SUITE_P(Encodings, SoundSynthWav,
                         ::testing::Values(WavCase{"16-bit mono 24 kHz", 16, false, 1, 24000},
                                           WavCase{"8-bit stereo 48 kHz", 8, false, 2, 48000},
                                           WavCase{"24-bit stereo 44.1 kHz", 24, false, 2, 44100},
                                           WavCase{"float stereo 96 kHz", 32, true, 2, 96000}),
                         [](const ::testing::TestParamInfo<WavCase>& info) {
                             return TestNameOf(info.param.name);
                         });

TEST(SoundSynthTest, BrokenWavNamesTheClip) {
    const auto dir = std::filesystem::temp_directory_path() / "prank-wav-broken";
    std::filesystem::create_directories(dir / "sounds");
    {
        // A RIFF header followed by neither a format nor a data block. The array holds zero bytes,
        // so its length comes from sizeof, less the terminator.
        const char bytes[] = "RIFF\x10\0\0\0WAVEjunk";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Render reads them.
        std::ofstream(dir / "sounds" / "bad.wav", std::ios::binary).write(bytes, sizeof bytes - 1);
    }
    SoundSynth synth(dir);
    // The clip is made directly, without AssetLibrary, so the error has to come from Render.
    const engine::AudioClip clip("sounds/bad.wav", 0.1f);
    try {
        synth.Render(clip);
        ADD_FAILURE() << "a file without sound data was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/bad.wav"), std::string::npos) << e.what();
    }
    // A failed render must leave nothing in the cache, or a later call could be given a broken
    // entry.
    EXPECT_EQ(synth.CachedCount(), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
