#pragma once

#include <filesystem>
#include <string>

#include "app/SoundBuffer.h"

namespace app {

/// Reads WAV files into mixer buffers: integer PCM of 8, 16, 24 or 32 bits or IEEE float, any
/// rate (resampled linearly) and any channel count (mono goes to both sides, channels after
/// the second are left out).
class WavDecoder {
public:
    /// Throws std::invalid_argument with the reason when the bytes are not such a file.
    static SoundBuffer Decode(const std::string& bytes);
    /// Throws std::invalid_argument naming the file when it cannot be read or decoded.
    static SoundBuffer ReadFile(const std::filesystem::path& file);
};

}  // namespace app
