#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace app {

/// Writes a 16-bit PCM WAV file as its samples come, without keeping them: a 44-byte header,
/// then the frames (one sample per channel, interleaved, little-endian).
///
/// The header's sizes are brought up to date after every second of sound and at Close, so a
/// file cut short (the process killed, the machine off) still reads as a well-formed WAV
/// file of what it held at its last whole second.
class WavWriter {
public:
    static constexpr std::size_t kHeaderBytes = 44;
    /// The data a WAV file can hold: its sizes are 32-bit.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kHeaderBytes - 8);

    /// Creates or replaces `file`. Throws std::runtime_error naming the file and the reason
    /// when it cannot be opened (a folder that does not exist, no permission, a pipe).
    WavWriter(std::filesystem::path file, int sampleRate, int channels);
    /// Closes the file with its sizes when Close was not called; an error then goes unsaid.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Appends `frames` frames of `channels` samples each. Throws std::runtime_error naming
    /// the file when the write fails or the file would pass what a WAV file can hold.
    void Write(const std::int16_t* samples, std::size_t frames);
    /// Writes the final sizes and closes the file. Throws std::runtime_error naming the file
    /// when that fails. Nothing more may be written after.
    void Close();

    std::uint64_t frames() const { return frames_; }
    const std::filesystem::path& file() const { return file_; }

private:
    [[noreturn]] void Fail(int error) const;
    void PutHeader(std::uint64_t frames);
    /// Rewrites the header for every frame written so far and goes back to the end.
    void UpdateHeader();

    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    int rate_;
    int channels_;
    std::uint64_t frames_ = 0;
    std::uint64_t framesInHeader_ = 0;
    // Little-endian copies of the samples, on machines that keep them the other way round.
    std::vector<unsigned char> bytes_;
};

}  // namespace app
