#include "engine/Asset.h"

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
