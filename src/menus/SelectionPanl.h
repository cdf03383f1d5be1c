#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/FieldTypes.h"

/// One kind's item-selection artwork: its title picture, and a picture and a title per item
/// index.
struct SelectionPanl {
    std::shared_ptr<const engine::Sprite> tittleSprite;
    std::vector<std::shared_ptr<const engine::Sprite>> ButtonSprites;
    std::vector<std::string> SelectionButtonTittles;

    static void Describe(engine::BasicDescriber<SelectionPanl>& d);
};
