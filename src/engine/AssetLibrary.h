#pragma once

#include <filesystem>
#include <functional>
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
    /// A JSON object of designer values (.json).
    std::shared_ptr<const DataAsset> LoadData(const std::string& contentPath);

    /// A check of a description (vector art, a sound recipe) by what draws or plays it, made
    /// when the file is first read: it throws ContentError naming the file, the place in it and
    /// the reason, so art and sounds that could not be drawn or played stop the game at start.
    using DescriptionCheck = std::function<void(const std::string& file, const nlohmann::json&)>;
    void SetArtCheck(DescriptionCheck check) { artCheck_ = std::move(check); }
    void SetSoundCheck(DescriptionCheck check) { soundCheck_ = std::move(check); }

private:
    std::filesystem::path root_;
    DescriptionCheck artCheck_;
    DescriptionCheck soundCheck_;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<const DataAsset>> data_;
};

}  // namespace engine
