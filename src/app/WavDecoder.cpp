/*
 * Turns the bytes of a WAV file into 16-bit stereo at the mixer's rate. Decode walks the file's
 * blocks to find the format and the sound data, rejects encodings ReadSample cannot handle,
 * spreads the samples into left and right as doubles, then resamples both by linear interpolation
 * and rounds them with ToPcm16. ReadFile loads the whole file into memory and passes it to Decode,
 * adding the path to any complaint.
 */
#include "app/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from the highest byte down, whatever the machine's own byte order: bytes 0x10
// 0x27 give 0x2710, or 10000. It takes at most 4 bytes and does not check the range; callers make
// sure the bytes exist.
std::uint32_t LittleEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    int bits = 0;
};

/// One sample as -1..1.
double ReadSample(const std::string& b, std::size_t at, const Format& f) {
    if (f.code == kFormatFloat) {
        if (f.bits == 32) {
            const std::uint32_t raw = LittleEndian(b, at, 4);
            float v = 0;
            // Copying the bits reinterprets them as a float; a cast would convert the integer's
            // value instead.
            std::memcpy(&v, &raw, sizeof v);
            return v;
        }
        // LittleEndian holds only 32 bits, so the 8 bytes of a double are gathered here.
        std::uint64_t raw = 0;
        for (int i = 7; i >= 0; --i) {
            raw = (raw << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
        }
        double v = 0;
        std::memcpy(&v, &raw, sizeof v);
        return v;
    }
    if (f.bits == 8) {
        // 8-bit WAV is the one unsigned width.
        return (static_cast<int>(static_cast<unsigned char>(b[at])) - 128) / 128.0;
    }
    const int bytes = f.bits / 8;
    const std::uint32_t raw = LittleEndian(b, at, bytes);
    // Moving the sample to the top of 32 bits puts its sign bit in place, and the signed shift
    // back spreads it. The 24-bit 0xFFFFFF becomes 0xFFFFFF00, then -1, and is divided by 8388608.
    const int shift = 32 - f.bits;
    const auto value = static_cast<std::int32_t>(raw << shift) >> shift;
    return value / static_cast<double>(1u << (f.bits - 1));
}

// Float files may go past full scale, so the value is clamped first. The scale is symmetric: -1
// gives -32767, and -32768 is not produced.
std::int16_t ToPcm16(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

}  // namespace

SoundBuffer WavDecoder::Decode(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        throw std::invalid_argument("not a WAV file");
    }
    Format format;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    // Each block is a 4-byte name, a 4-byte size and its content, the first starting after the
    // 12-byte file header. Unknown blocks are stepped over.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = LittleEndian(b, at + 4, 4);
        if (id == "fmt ") {
            if (size < 16 || at + 8 + 16 > b.size()) {
                throw std::invalid_argument("WAV format block too short");
            }
            format.code = static_cast<std::uint16_t>(LittleEndian(b, at + 8, 2));
            format.channels = static_cast<int>(LittleEndian(b, at + 10, 2));
            format.rate = LittleEndian(b, at + 12, 4);
            format.bits = static_cast<int>(LittleEndian(b, at + 22, 2));
            // A block too short to hold the sub-format keeps the extensible code, which the
            // encoding check below refuses.
            if (format.code == kFormatExtensible && size >= 40 && at + 8 + 26 <= b.size()) {
                // The sub-format's first two bytes carry the plain format code.
                format.code = static_cast<std::uint16_t>(LittleEndian(b, at + 8 + 24, 2));
            }
        } else if (id == "data") {
            if (format.channels == 0) {
                throw std::invalid_argument("WAV data before its format");
            }
            dataAt = at + 8;
            // The stated size may exceed what is there, as in a file cut short; the bytes present
            // are then decoded.
            dataSize = std::min(size, b.size() - dataAt);
            break;
        }
        // Blocks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (format.channels == 0) {
        throw std::invalid_argument("WAV file without a format block");
    }
    // Sound data cannot start at offset 0, so 0 stands for none found.
    if (dataAt == 0) {
        throw std::invalid_argument("WAV file without sound data");
    }
    // ReadSample relies on these exact widths, and they also keep frameBytes below from being 0.
    const bool intOk = format.code == kFormatPcm && (format.bits == 8 || format.bits == 16 ||
                                                     format.bits == 24 || format.bits == 32);
    const bool floatOk = format.code == kFormatFloat && (format.bits == 32 || format.bits == 64);
    if (!intOk && !floatOk) {
        throw std::invalid_argument("unsupported WAV encoding (format " +
                                    std::to_string(format.code) + ", " +
                                    std::to_string(format.bits) + " bits)");
    }
    if (format.rate == 0) {
        throw std::invalid_argument("WAV file with a sample rate of 0");
    }

    const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format.channels);
    // An incomplete last frame is dropped: 100 bytes of 24-bit stereo, 6 bytes a frame, give 16
    // frames.
    const std::size_t sourceFrames = dataSize / frameBytes;
    std::vector<double> left(sourceFrames);
    std::vector<double> right(sourceFrames);
    for (std::size_t i = 0; i < sourceFrames; ++i) {
        const std::size_t at = dataAt + i * frameBytes;
        left[i] = ReadSample(b, at, format);
        right[i] = format.channels > 1 ? ReadSample(b, at + sampleBytes, format) : left[i];
    }

    SoundBuffer out;
    // Source frames per output frame. At half the mixer's rate it is 0.5, so 100 source frames
    // become 200, and output frame 3 reads position 1.5, midway between source frames 1 and 2.
    const double ratio = static_cast<double>(format.rate) / SoundBuffer::kSampleRate;
    const auto frames =
        static_cast<std::size_t>(std::llround(static_cast<double>(sourceFrames) / ratio));
    out.samples.resize(frames * SoundBuffer::kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * ratio;
        // Positions past the last source frame repeat it: in that example output frame 199 falls
        // at 99.5 and both indexes are 99. With no source frames the loop does not run, so the
        // subtraction cannot wrap.
        const auto i0 = std::min(static_cast<std::size_t>(at), sourceFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, sourceFrames - 1);
        const double t = at - static_cast<double>(i0);
        out.samples[2 * i] = ToPcm16(left[i0] + (left[i1] - left[i0]) * t);
        out.samples[2 * i + 1] = ToPcm16(right[i0] + (right[i1] - right[i0]) * t);
    }
    return out;
}

SoundBuffer WavDecoder::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::invalid_argument("cannot read " + file.string());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    try {
        return Decode(bytes.str());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(file.string() + ": " + e.what());
    }
}

}  // namespace app
