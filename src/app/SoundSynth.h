#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "app/SoundBuffer.h"

namespace engine {
class AudioClip;
}

namespace app {

/// Turns the game's sounds into samples for the mixer: a recipe of layers (noise or an
/// oscillator, each with an envelope, an optional pitch glide and filter; summed and
/// soft-clipped) or a WAV file. The same recipe and path always give the same samples: the
/// noise is seeded from the clip's path, so two shots of one gun sound alike and a run can be
/// compared sample for sample.
class SoundSynth {
public:
    static constexpr int kSampleRate = SoundBuffer::kSampleRate;

    /// WAV clips are read from `contentDir`, under their content path.
    explicit SoundSynth(std::filesystem::path contentDir);

    /// The clip's samples, rendered on first use and then kept by path. Throws
    /// std::invalid_argument naming the clip and the reason when its recipe or file is broken.
    std::shared_ptr<const SoundBuffer> Render(const engine::AudioClip& clip);
    /// Reads a recipe as RenderRecipe does, without playing it; throws engine::ContentError
    /// naming `file`, the place in the recipe and the reason when it could not be played.
    static void CheckRecipe(const std::string& file, const nlohmann::json& recipe);
    /// Renders a recipe without keeping it; `seedName` seeds the noise. Throws
    /// std::invalid_argument with the JSON path of the first bad value.
    static SoundBuffer RenderRecipe(const nlohmann::json& recipe, const std::string& seedName);

    std::size_t CachedCount() const { return cache_.size(); }

private:
    std::filesystem::path contentDir_;
    std::unordered_map<std::string, std::shared_ptr<const SoundBuffer>> cache_;
};

}  // namespace app
