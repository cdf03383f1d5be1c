#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Texture;

enum class AssetKind { Sprite, AudioClip, Prefab, Data };

const char* AssetKindName(AssetKind kind);

/// Something under the content folder that content files refer to by path.
class Asset {
public:
    Asset(std::string path, AssetKind kind) : path_(std::move(path)), kind_(kind) {}
    virtual ~Asset() = default;
    /// The path inside the content folder, with forward slashes ("art/pistol.json").
    const std::string& path() const { return path_; }
    AssetKind kind() const { return kind_; }

private:
    std::string path_;
    AssetKind kind_;
};

/// A picture: vector art (JSON), a PNG file, or pixels made at run time (a texture). Its size
/// in pixels and pixels per world unit give its size in the world.
class Sprite : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;
    /// A picture with no art of its own (a PNG, or pixels given later).
    Sprite(std::string path, float width, float height, float pixelsPerUnit);
    /// Vector art, drawn from its description.
    Sprite(std::string path, float width, float height, float pixelsPerUnit, nlohmann::json art);

    /// A picture over the whole of `texture`, as big as it in pixels. `pivot` is the point of
    /// the picture, in fractions of its size from its bottom-left corner, that sits at its
    /// object's position: (0.5, 0.5) the centre, (0, 1) the top-left corner. The texture may
    /// go on changing; the sprite shows it as it is.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                                     float pixelsPerUnit,
                                                     Vector2 pivot = {0.5f, 0.5f},
                                                     std::string path = {});

    float width() const { return width_; }
    float height() const { return height_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units.
    Vector2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    /// The vector art's description; null for a PNG or a texture.
    const nlohmann::json& art() const;
    /// The pixels shown, for a sprite made from a texture; null otherwise.
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    /// Where the picture sits on its object's position; the centre unless made otherwise.
    Vector2 pivot() const { return pivot_; }

private:
    float width_;
    float height_;
    float pixelsPerUnit_;
    std::shared_ptr<const nlohmann::json> art_;
    std::shared_ptr<const Texture> texture_;
    Vector2 pivot_{0.5f, 0.5f};
};

/// A sound: a synthesis recipe (JSON) or a WAV file, with its length in seconds.
class AudioClip : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;
    /// A WAV file's sound.
    AudioClip(std::string path, float length);
    /// A sound made from its synthesis recipe.
    AudioClip(std::string path, float length, nlohmann::json recipe);

    float length() const { return length_; }
    /// The short name used in the trace: the file name without its folder and extension.
    std::string name() const;
    /// The synthesis recipe; null for a WAV file.
    const nlohmann::json& recipe() const;

private:
    float length_;
    std::shared_ptr<const nlohmann::json> recipe_;
};

/// A prefab: an object tree kept as a template, copied by Instantiate.
class Prefab : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Prefab;
    Prefab(std::string path, std::shared_ptr<GameObject> root)
        : Asset(std::move(path), kKind), root_(std::move(root)) {}

    GameObject* root() const { return root_.get(); }

private:
    std::shared_ptr<GameObject> root_;
};

/// A JSON object of designer values kept in a file of its own (the ad settings), read into a
/// record by the fields its type lists (see RecordAsset.h).
class DataAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Data;
    DataAsset(std::string path, std::shared_ptr<const nlohmann::json> document)
        : Asset(std::move(path), kKind), document_(std::move(document)) {}

    const nlohmann::json& document() const { return *document_; }

private:
    std::shared_ptr<const nlohmann::json> document_;
};

}  // namespace engine
