/*
 * Streams 16-bit samples to a WAV file while keeping the header's sizes close to what has been
 * written. The constructor opens the file and writes a header for 0 frames; Write appends and,
 * once a second's worth of frames has gathered, has UpdateHeader rewrite the header in place.
 * Close does this a last time if needed. A null out_ means closed, and frames_ against
 * framesInHeader_ tells how far the header lags.
 */
#include "app/WavWriter.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace app {

namespace {

constexpr std::uint16_t kPcmFormatTag = 1;
constexpr int kBytesPerSample = 2;
/// The stream's own buffer: a few frames' worth of sound goes to the file in one write.
constexpr std::size_t kStreamBuffer = 64 * 1024;

void Put16(unsigned char* at, std::uint16_t v) {
    at[0] = static_cast<unsigned char>(v & 0xFF);
    at[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    }
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path file, int sampleRate, int channels)
    : file_(std::move(file)), rate_(sampleRate), channels_(channels) {
    if (sampleRate <= 0 || channels <= 0 || channels > 16) {
        throw std::invalid_argument("a WAV file needs a positive rate and 1 to 16 channels");
    }
    out_ = std::fopen(file_.c_str(), "wb");
    if (!out_) {
        Fail(errno);
    }
    // The buffer has to be set before any other operation on the stream.
    std::setvbuf(out_, nullptr, _IOFBF, kStreamBuffer);
    // The sizes are rewritten in place, so the file must be one that can be gone back in.
    if (std::fseek(out_, 0, SEEK_SET) != 0) {
        // fclose may change errno, so the reason is saved first.
        const int error = errno;
        std::fclose(out_);
        out_ = nullptr;
        Fail(error);
    }
    try {
        PutHeader(0);
    } catch (const std::runtime_error&) {
        // The destructor does not run when the constructor throws, so the file is closed here.
        std::fclose(out_);
        out_ = nullptr;
        throw;
    }
}

WavWriter::~WavWriter() {
    if (out_) {
        try {
            Close();
        } catch (const std::runtime_error&) {
            // Already unwinding from an error, or dropped on purpose: nothing more to tell.
        }
    }
}

void WavWriter::Fail(int error) const {
    throw std::runtime_error("cannot write the sound file " + file_.string() + ": " +
                             std::strerror(error));
}

// Writes at the current position, so the file must be at its start. For 48000 stereo frames,
// blockAlign is 4, the data size 192000 and the RIFF size 192036, which leaves out the first 8
// bytes. Write's limit keeps these sums within 32 bits.
void WavWriter::PutHeader(std::uint64_t frames) {
    const auto blockAlign = static_cast<std::uint32_t>(channels_ * kBytesPerSample);
    const auto dataBytes = static_cast<std::uint32_t>(frames * blockAlign);
    unsigned char h[kHeaderBytes] = {};
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    Put32(h + 16, 16);
    Put16(h + 20, kPcmFormatTag);
    Put16(h + 22, static_cast<std::uint16_t>(channels_));
    Put32(h + 24, static_cast<std::uint32_t>(rate_));
    Put32(h + 28, static_cast<std::uint32_t>(rate_) * blockAlign);
    Put16(h + 32, static_cast<std::uint16_t>(blockAlign));
    Put16(h + 34, 8 * kBytesPerSample);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    if (std::fwrite(h, 1, sizeof h, out_) != sizeof h) {
        Fail(errno);
    }
    framesInHeader_ = frames;
}

void WavWriter::UpdateHeader() {
    // Seeking also writes out the buffered samples, so they reach the file before the header that
    // counts them.
    if (std::fseek(out_, 0, SEEK_SET) != 0) {
        Fail(errno);
    }
    PutHeader(frames_);
    if (std::fseek(out_, 0, SEEK_END) != 0) {
        Fail(errno);
    }
}

void WavWriter::Write(const std::int16_t* samples, std::size_t frames) {
    if (!out_) {
        throw std::logic_error("the sound file " + file_.string() + " is already closed");
    }
    const auto blockAlign = static_cast<std::uint64_t>(channels_ * kBytesPerSample);
    // Checked before anything is written, so a refused call leaves the file as it was and it can
    // still be closed.
    if ((frames_ + frames) * blockAlign > kMaxDataBytes) {
        throw std::runtime_error("cannot write the sound file " + file_.string() +
                                 ": longer than the 4 GiB a WAV file can hold");
    }
    const std::size_t count = frames * static_cast<std::size_t>(channels_);
    std::size_t written = 0;
    if constexpr (std::endian::native == std::endian::little) {
        written = std::fwrite(samples, sizeof(std::int16_t), count, out_);
    } else {
        bytes_.resize(count * kBytesPerSample);
        for (std::size_t i = 0; i < count; ++i) {
            Put16(bytes_.data() + kBytesPerSample * i, static_cast<std::uint16_t>(samples[i]));
        }
        written = std::fwrite(bytes_.data(), kBytesPerSample, count, out_);
    }
    if (written != count) {
        Fail(errno);
    }
    // Counted only after a complete write, so the sizes do not claim frames from a failed one.
    frames_ += frames;
    // At 48000 Hz with 1024 frames a call, the header is renewed on the 47th call, at 48128
    // frames.
    if (frames_ - framesInHeader_ >= static_cast<std::uint64_t>(rate_)) {
        UpdateHeader();
    }
}

void WavWriter::Close() {
    if (!out_) {
        return;
    }
    std::FILE* out = out_;
    try {
        if (framesInHeader_ != frames_) {
            UpdateHeader();
        }
    } catch (const std::runtime_error&) {
        // Cleared even on failure, so the destructor does not try to close the same file again.
        out_ = nullptr;
        std::fclose(out);
        throw;
    }
    out_ = nullptr;
    // fclose writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(out) != 0) {
        Fail(errno);
    }
}

}  // namespace app
