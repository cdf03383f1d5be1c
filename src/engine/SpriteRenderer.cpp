#include "engine/SpriteRenderer.h"

#include "engine/Describer.h"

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

void SpriteRenderer::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("drawMode", &SpriteRenderer::drawMode);
}

Vector2 SpriteRenderer::DrawSize() const {
    if (!sprite) {
        return {0, 0};
    }
    // As on the phone engine: a sliced or tiled sprite is drawn at its size, even a size of
    // nothing (a retracted blade); a simple one at its own size unless a whole size was set.
    if (drawMode != SpriteDrawMode::Simple) {
        return size;
    }
    if (size.x != 0 && size.y != 0) {
        return size;
    }
    return sprite->worldSize();
}

}  // namespace engine
