/*
 * Turns content paths into sprites and audio clips, reading just enough of a file to know its size
 * or length. Both loaders look in their cache first, then pass the path through Resolve, pick a
 * reader by the file ending, and store the result only once everything has succeeded. JSON
 * descriptions are parsed whole and handed to the asset; PNG and WAV files are measured from their
 * first bytes. A refused path surfaces as std::invalid_argument, trouble found inside a file as
 * ContentError.
 */
#include "engine/AssetLibrary.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "engine/ContentError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A file that cannot be opened or is shorter than count gives fewer bytes, down to none, and no
// error, so each caller checks the size before it indexes.
std::string ReadPrefix(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The caller makes sure that four bytes exist from at. Each goes through uint8_t first, because a
// signed char of 0xFF would otherwise widen to 0xFFFFFFFF and fill the bits of the others. Bytes
// 00 00 01 40 give 320.
std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

std::uint32_t LittleEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    // Starts at the last byte, the most significant one, and shifts it up as the lower ones
    // follow: 44 AC 00 00 goes 0, 0, 172 and then 172 * 256 + 68 = 44100.
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | std::uint8_t(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

float PositiveNumber(const nlohmann::json& j, const char* key, const std::string& file,
                     float fallback, bool required) {
    if (!j.contains(key)) {
        if (required) {
            throw ContentError(file, "", std::string("missing \"") + key + "\"");
        }
        return fallback;
    }
    const auto& v = j[key];
    if (!v.is_number() || v.get<double>() <= 0) {
        throw ContentError(file, std::string("/") + key, "expected a positive number");
    }
    return v.get<float>();
}

/// Length in seconds of a PCM WAV file, from its header.
float WavLength(const fs::path& file, const std::string& contentPath) {
    // The samples need not lie in these 4096 bytes, only the chunk headers and the format; a data
    // chunk that begins later ends in the error at the bottom.
    const std::string b = ReadPrefix(file, 4096);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        throw ContentError(contentPath, "", "not a WAV file");
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = LittleEndian(b, at + 4, 4);
        // The format chunk keeps its bytes per second 8 bytes into its body, so 16 from the
        // chunk's start, and all four must be in the prefix.
        if (id == "fmt " && at + 20 <= b.size()) {
            byteRate = LittleEndian(b, at + 16, 4);
        } else if (id == "data") {
            if (byteRate == 0) {
                throw ContentError(contentPath, "", "WAV data before its format");
            }
            // The declared size may exceed what the file holds, so the smaller of the two counts.
            // At 44100 bytes a second, a declared 176400 with 88200 present gives 2 seconds, not
            // 4.
            const auto available = fs::file_size(file) - (at + 8);
            return static_cast<float>(std::min<std::uintmax_t>(size, available)) /
                   static_cast<float>(byteRate);
        }
        at += 8 + size + (size & 1);
    }
    throw ContentError(contentPath, "", "WAV file without sound data");
}

}  // namespace

// The root is made canonical once, since Resolve compares it element by element with canonical
// file paths; weakly_canonical accepts a folder that does not exist yet.
AssetLibrary::AssetLibrary(fs::path root) : root_(fs::weakly_canonical(fs::absolute(root))) {}

fs::path AssetLibrary::Resolve(const std::string& contentPath) const {
    if (contentPath.empty()) {
        throw std::invalid_argument("empty path");
    }
    if (contentPath.front() == '/' || contentPath.find('\\') != std::string::npos ||
        contentPath.find(':') != std::string::npos) {
        throw std::invalid_argument("\"" + contentPath +
                                    "\" must be a relative path inside the content folder");
    }
    std::size_t start = 0;
    // The <= lets a trailing slash be caught: for "a/" start becomes 2, equal to the size, and the
    // last part comes out empty.
    while (start <= contentPath.size()) {
        const std::size_t slash = contentPath.find('/', start);
        const std::string part = contentPath.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") {
            throw std::invalid_argument("\"" + contentPath +
                                        "\" may not hold empty, \".\" or \"..\" parts");
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    const fs::path file = root_ / fs::path(contentPath);
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) {
        throw std::invalid_argument("no file \"" + contentPath + "\" in the content folder");
    }
    // Compares whole path elements, so with root /content a link leading to /content2/a.png is
    // refused, though the text starts the same.
    const auto [rootEnd, realIt] =
        std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
    if (rootEnd != root_.end()) {
        throw std::invalid_argument("\"" + contentPath + "\" leads outside the content folder");
    }
    if (!fs::is_regular_file(real)) {
        throw std::invalid_argument("\"" + contentPath + "\" is not a file");
    }
    return real;
}

nlohmann::json AssetLibrary::ReadJson(const std::string& contentPath) const {
    const fs::path file = Resolve(contentPath);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(contentPath, "", "cannot be read");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(contentPath, "", std::string("not valid JSON: ") + e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // Well-formed, but a number in it does not fit in a double (1e999).
        throw ContentError(contentPath, "", std::string("a number out of range: ") + e.what());
    }
}

std::shared_ptr<const Sprite> AssetLibrary::LoadSprite(const std::string& contentPath) {
    // The key is the path as written, so a later call returns the same object without touching the
    // disk, even if the file has changed since.
    if (auto it = sprites_.find(contentPath); it != sprites_.end()) {
        return it->second;
    }
    Resolve(contentPath);  // a bad path is refused before its ending is looked at
    std::shared_ptr<const Sprite> sprite;
    if (EndsWith(contentPath, ".json")) {
        nlohmann::json art = ReadJson(contentPath);
        if (!art.is_object()) {
            throw ContentError(contentPath, "", "vector art must be a JSON object");
        }
        if (art.contains("shapes") && !art["shapes"].is_array()) {
            throw ContentError(contentPath, "/shapes", "expected a list of shapes");
        }
        const float w = PositiveNumber(art, "width", contentPath, 0, true);
        const float h = PositiveNumber(art, "height", contentPath, 0, true);
        const float ppu = PositiveNumber(art, "pixelsPerUnit", contentPath, 100, false);
        sprite = std::make_shared<Sprite>(contentPath, w, h, ppu, std::move(art));
    } else if (EndsWith(contentPath, ".png")) {
        // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
        // "IHDR", then width at 16 and height at 20, both big-endian.
        const std::string b = ReadPrefix(Resolve(contentPath), 24);
        if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0) {
            throw ContentError(contentPath, "", "not a PNG picture");
        }
        sprite = std::make_shared<Sprite>(contentPath, static_cast<float>(BigEndian32(b, 16)),
                                          static_cast<float>(BigEndian32(b, 20)), 100.0f);
    } else {
        throw std::invalid_argument("\"" + contentPath +
                                    "\" is neither vector art (.json) nor PNG");
    }
    sprites_[contentPath] = sprite;
    return sprite;
}

std::shared_ptr<const AudioClip> AssetLibrary::LoadAudioClip(const std::string& contentPath) {
    if (auto it = clips_.find(contentPath); it != clips_.end()) {
        return it->second;
    }
    Resolve(contentPath);
    std::shared_ptr<const AudioClip> clip;
    if (EndsWith(contentPath, ".json")) {
        nlohmann::json recipe = ReadJson(contentPath);
        if (!recipe.is_object()) {
            throw ContentError(contentPath, "", "a sound recipe must be a JSON object");
        }
        const float length = PositiveNumber(recipe, "duration", contentPath, 0, true);
        clip = std::make_shared<AudioClip>(contentPath, length, std::move(recipe));
    } else if (EndsWith(contentPath, ".wav")) {
        clip =
            std::make_shared<AudioClip>(contentPath, WavLength(Resolve(contentPath), contentPath));
    } else {
        throw std::invalid_argument("\"" + contentPath +
                                    "\" is neither a sound recipe (.json) nor WAV");
    }
    clips_[contentPath] = clip;
    return clip;
}

}  // namespace engine
