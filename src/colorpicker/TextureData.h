#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"

/// One generated square: its colours (pixel (x, y) at x + y * width, row 0 at the bottom) and
/// the sprite that shows them.
struct TextureData {
    std::shared_ptr<std::vector<engine::Color>> ColorData;
    std::shared_ptr<const engine::Sprite> Sprite;
};
