#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

/// A sound ready for the mixer: 16-bit stereo frames at the mixer's rate, left then right.
struct SoundBuffer {
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    std::vector<std::int16_t> samples;

    std::size_t frames() const { return samples.size() / kChannels; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

}  // namespace app
