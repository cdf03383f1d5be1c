#include "engine/SpriteRenderer.h"

#include "engine/Fields.h"

namespace engine {

const char* SpriteDrawModeName(SpriteDrawMode mode) {
    switch (mode) {
        case SpriteDrawMode::Simple:
            return "Simple";
        case SpriteDrawMode::Sliced:
            return "Sliced";
        case SpriteDrawMode::Tiled:
            return "Tiled";
    }
    return "Simple";
}

std::optional<SpriteDrawMode> SpriteDrawModeFromName(std::string_view name) {
    for (SpriteDrawMode mode :
         {SpriteDrawMode::Simple, SpriteDrawMode::Sliced, SpriteDrawMode::Tiled}) {
        if (name == SpriteDrawModeName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

void SpriteRenderer::Describe(Fields& f) {
    Component::Describe(f);
    f.Field("sprite", sprite)
        .Field("color", color)
        .Field("size", size)
        .Field("flipX", flipX)
        .Field("flipY", flipY)
        .Field("sortingOrder", sortingOrder)
        .Field("drawMode", drawMode);
}

Vector2 SpriteRenderer::DrawSize() const {
    if (!sprite) {
        return {0, 0};
    }
    // Only a size the designer actually set wins; one axis left at zero still reads as unset.
    if (size.x != 0 && size.y != 0) {
        return size;
    }
    return sprite->worldSize();
}

}  // namespace engine
