#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"

namespace engine {

/// The content folder: resolves the paths content files use and loads sprites and sounds.
/// A path is relative, uses forward slashes, has no "." or ".." parts and, once links are
/// followed, stays inside the folder; anything else is refused with the reason.
class AssetLibrary {
public:
    explicit AssetLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    /// The file a content path names. Throws std::invalid_argument with the reason when the
    /// path is not allowed or names no regular file.
    std::filesystem::path Resolve(const std::string& contentPath) const;

    /// Reads a JSON file of the content folder. Throws std::invalid_argument on a bad path and
    /// ContentError when the file is not JSON or holds a number no double can hold.
    nlohmann::json ReadJson(const std::string& contentPath) const;

    /// Vector art (.json: {"width", "height", "pixelsPerUnit"?, "shapes"}) or a PNG picture.
    std::shared_ptr<const Sprite> LoadSprite(const std::string& contentPath);
    /// A synthesis recipe (.json: {"duration", ...}) or a WAV file.
    std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& contentPath);

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
