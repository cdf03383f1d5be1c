#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// How a sprite fills a size other than its own: stretched, nine-sliced or repeated.
enum class SpriteDrawMode { Simple, Sliced, Tiled };

const char* SpriteDrawModeName(SpriteDrawMode mode);
std::optional<SpriteDrawMode> SpriteDrawModeFromName(std::string_view name);

template <class E>
struct EnumNames;

/// Lets content name the draw mode ("Sliced").
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr bool kHasNames = true;
    static const char* Name(SpriteDrawMode mode) { return SpriteDrawModeName(mode); }
    static std::optional<SpriteDrawMode> FromName(std::string_view name) {
        return SpriteDrawModeFromName(name);
    }
};

/// Draws a sprite at its object's transform, tinted by `color`. Higher `sortingOrder` draws
/// on top.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    /// World units. Sliced and tiled sprites are drawn at exactly this size (zero: nothing);
    /// simple ones at their own world size unless both axes are set.
    Vector2 size{0, 0};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    static void Describe(Describer& d);

    /// The size drawn, in world units, before the transform's scale; zero without a sprite.
    Vector2 DrawSize() const;
};

}  // namespace engine
