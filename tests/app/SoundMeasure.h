#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/SoundBuffer.h"

/// Measurements on one channel of 16-bit stereo frames, as a listener's ear would take them.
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

}  // namespace sound
