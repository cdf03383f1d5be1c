#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SoundBuffer.h"

/// Measurements on one channel of 16-bit stereo frames, as a listener's ear would take them,
/// and on whole WAV files read back from disk.
namespace sound {

constexpr double kRate = app::SoundBuffer::kSampleRate;

inline std::size_t Frame(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

/// One channel (0 left, 1 right) between two times, as -1..1.
inline std::vector<double> Channel(const std::vector<std::int16_t>& stereo, double from, double to,
                                   int channel = 0) {
    std::vector<double> out;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t f = Frame(from); f < std::min(Frame(to), frames); ++f) {
        out.push_back(stereo[2 * f + static_cast<std::size_t>(channel)] / 32768.0);
    }
    return out;
}

inline double Rms(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) {
        sum += v * v;
    }
    return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

inline double Peak(const std::vector<double>& x) {
    double peak = 0;
    for (double v : x) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

/// Sign changes, with silence counted as positive.
inline int ZeroCrossings(const std::vector<double>& x) {
    int count = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if ((x[i - 1] >= 0) != (x[i] >= 0)) {
            ++count;
        }
    }
    return count;
}

/// Power per frequency bin (bin k is k * rate / n Hz), Hann-windowed, plain DFT.
inline std::vector<double> PowerSpectrum(const std::vector<double>& x) {
    const std::size_t n = x.size();
    std::vector<double> power(n / 2, 0.0);
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0;
        double im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
            const double a = 2 * std::numbers::pi * static_cast<double>(k * i % n) / n;
            re += w * x[i] * std::cos(a);
            im -= w * x[i] * std::sin(a);
        }
        power[k] = re * re + im * im;
    }
    return power;
}

/// Geometric over arithmetic mean of the power spectrum: near 1 for white noise, near 0 for a
/// tone.
inline double SpectralFlatness(const std::vector<double>& power) {
    double logSum = 0;
    double sum = 0;
    std::size_t bins = 0;
    for (std::size_t k = 1; k < power.size(); ++k) {
        logSum += std::log(power[k] + 1e-20);
        sum += power[k];
        ++bins;
    }
    return std::exp(logSum / static_cast<double>(bins)) / (sum / static_cast<double>(bins));
}

/// The share of the power below `hz`.
inline double PowerBelow(const std::vector<double>& power, double hz, std::size_t n) {
    double below = 0;
    double total = 0;
    for (std::size_t k = 1; k < power.size(); ++k) {
        total += power[k];
        if (static_cast<double>(k) * kRate / static_cast<double>(n) < hz) {
            below += power[k];
        }
    }
    return total > 0 ? below / total : 0;
}

/// A 16-bit PCM WAV file read back: its header as it stands and its samples.
struct WavFile {
    std::uintmax_t fileSize = 0;
    std::uint32_t riffSize = 0;  // as the header says: the file's size less 8 when whole
    std::uint16_t format = 0;    // 1 for integer PCM
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    int blockAlign = 0;
    int bits = 0;
    std::size_t dataOffset = 0;
    std::uint32_t dataSize = 0;  // as the header says
    /// Interleaved; as many as the data block says, or as the file holds when it is shorter.
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

/// Reads a WAV file whose first blocks are "fmt " and "data". Throws std::runtime_error when
/// the file cannot be read, is no such file or is not 16-bit PCM.
inline WavFile ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = [&](std::size_t i, int bytes) {
        std::uint32_t v = 0;
        for (int k = bytes - 1; k >= 0; --k) {
            v = (v << 8) | static_cast<unsigned char>(b[i + static_cast<std::size_t>(k)]);
        }
        return v;
    };
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 ||
        b.compare(12, 4, "fmt ") != 0 || at(16, 4) != 16 || b.compare(36, 4, "data") != 0) {
        throw std::runtime_error(file.string() + ": not a plain WAV file");
    }
    WavFile wav;
    wav.fileSize = b.size();
    wav.riffSize = at(4, 4);
    wav.format = static_cast<std::uint16_t>(at(20, 2));
    wav.channels = static_cast<int>(at(22, 2));
    wav.rate = at(24, 4);
    wav.byteRate = at(28, 4);
    wav.blockAlign = static_cast<int>(at(32, 2));
    wav.bits = static_cast<int>(at(34, 2));
    wav.dataOffset = 44;
    wav.dataSize = at(40, 4);
    if (wav.format != 1 || wav.bits != 16 || wav.channels < 1) {
        throw std::runtime_error(file.string() + ": not 16-bit PCM");
    }
    const std::size_t bytes = std::min<std::size_t>(wav.dataSize, b.size() - wav.dataOffset);
    wav.samples.resize(bytes / 2);
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = static_cast<std::int16_t>(at(wav.dataOffset + 2 * i, 2));
    }
    return wav;
}

/// The level of pure silence, every sample 0.
inline constexpr double kSilent = -std::numeric_limits<double>::infinity();

/// Decibels relative to full scale (32768); kSilent for 0.
inline double Dbfs(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : kSilent;
}

/// How loud a stretch of sound is, every channel together, in dBFS: its highest sample and its
/// RMS (a full-scale sine wave has an RMS of -3 dBFS).
struct Level {
    double peak = kSilent;
    double rms = kSilent;
};

/// The level over the frames in [from, to) seconds, cut to the file's length.
inline Level Measure(const WavFile& wav, double from, double to) {
    const auto channels = static_cast<std::size_t>(wav.channels);
    const auto frame = [&](double t) {
        return std::min(wav.frames(),
                        static_cast<std::size_t>(std::max(0.0, std::round(t * wav.rate))));
    };
    double peak = 0;
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = frame(from) * channels; i < frame(to) * channels; ++i) {
        const double v = wav.samples[i] / 32768.0;
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
        ++count;
    }
    return {Dbfs(peak), Dbfs(count ? std::sqrt(sum / static_cast<double>(count)) : 0)};
}

/// The level over the whole file.
inline Level Measure(const WavFile& wav) {
    return Measure(wav, 0, wav.seconds());
}

}  // namespace sound
