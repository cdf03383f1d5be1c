/*
 * Builds the pictures and sounds that content refers to by path. A sprite gets its size from the
 * caller or from a texture, and its pivot from vector art or from the caller. Descriptions are
 * held behind shared pointers to const JSON, so copies of an asset share one document, and an
 * absent one reads as JSON null.
 */
#include "engine/Asset.h"

#include <nlohmann/json.hpp>

#include "engine/Texture.h"

namespace engine {

namespace {

// One static null lives for the whole run, so art() and recipe() can return a reference even when
// they hold nothing.
const nlohmann::json& NoDescription() {
    static const nlohmann::json none = nullptr;
    return none;
}

}  // namespace

// The pixelsPerUnit given must not be zero, because worldSize() divides by it: 200 pixels at 100
// per unit make 2 world units.
Sprite::Sprite(std::string path, float width, float height, float pixelsPerUnit)
    : Asset(std::move(path), kKind),
      width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit) {}

Sprite::Sprite(std::string path, float width, float height, float pixelsPerUnit, nlohmann::json art)
    : Sprite(std::move(path), width, height, pixelsPerUnit) {
    // Vector art may name its pivot: a blade grows from its hilt, not from its middle.
    if (art.is_object() && art.contains("pivot") && art["pivot"].is_array() &&
        art["pivot"].size() == 2 && art["pivot"][0].is_number() && art["pivot"][1].is_number()) {
        // Only an array of exactly two numbers is taken; anything else keeps the centre. It is
        // read before art is moved from below.
        pivot_ = {art["pivot"][0].get<float>(), art["pivot"][1].get<float>()};
    }
    if (!art.is_null()) {
        art_ = std::make_shared<const nlohmann::json>(std::move(art));
    }
}

const nlohmann::json& Sprite::art() const {
    return art_ ? *art_ : NoDescription();
}

AudioClip::AudioClip(std::string path, float length)
    : Asset(std::move(path), kKind), length_(length) {}

AudioClip::AudioClip(std::string path, float length, nlohmann::json recipe)
    : AudioClip(std::move(path), length) {
    if (!recipe.is_null()) {
        recipe_ = std::make_shared<const nlohmann::json>(std::move(recipe));
    }
}

const nlohmann::json& AudioClip::recipe() const {
    return recipe_ ? *recipe_ : NoDescription();
}

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "a sprite";
        case AssetKind::AudioClip:
            return "a sound";
        case AssetKind::Prefab:
            return "a prefab";
        case AssetKind::Data:
            return "a data file";
    }
    // Reached only by a value outside the listed kinds.
    return "an asset";
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture,
                                                  float pixelsPerUnit, Vector2 pivot,
                                                  std::string path) {
    // The size is copied before the texture is moved into the sprite; a null texture gives a
    // sprite of 0 by 0.
    const float width = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float height = texture ? static_cast<float>(texture->height()) : 0.0f;
    auto sprite = std::make_shared<Sprite>(std::move(path), width, height, pixelsPerUnit);
    sprite->texture_ = std::move(texture);
    sprite->pivot_ = pivot;
    return sprite;
}

std::string AudioClip::name() const {
    std::string n = path();
    // The folder goes first, so a dot in a folder name is not taken for the extension: "v1.2/hum"
    // gives "hum", and "sfx/saber.on.wav" gives "saber.on".
    if (auto slash = n.rfind('/'); slash != std::string::npos) {
        n = n.substr(slash + 1);
    }
    if (auto dot = n.rfind('.'); dot != std::string::npos) {
        n = n.substr(0, dot);
    }
    return n;
}

}  // namespace engine
