#include "engine/Asset.h"

#include "engine/Texture.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "a sprite";
        case AssetKind::AudioClip:
            return "a sound";
        case AssetKind::Prefab:
            return "a prefab";
    }
    return "an asset";
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture,
                                                  float pixelsPerUnit, Vector2 pivot,
                                                  std::string path) {
    const float width = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float height = texture ? static_cast<float>(texture->height()) : 0.0f;
    auto sprite = std::make_shared<Sprite>(std::move(path), width, height, pixelsPerUnit);
    sprite->texture_ = std::move(texture);
    sprite->pivot_ = pivot;
    return sprite;
}

std::string AudioClip::name() const {
    std::string n = path();
    if (auto slash = n.rfind('/'); slash != std::string::npos) {
        n = n.substr(slash + 1);
    }
    if (auto dot = n.rfind('.'); dot != std::string::npos) {
        n = n.substr(0, dot);
    }
    return n;
}

}  // namespace engine
