#pragma once

#include <memory>
#include <vector>

#include "core/ItemType.h"
#include "engine/Asset.h"
#include "engine/FieldTypes.h"

/// One row of the bomb module's picture table: the pictures of one kind's items, by index. The
/// label is for designers; the table is read by kind number.
struct SpritesData {
    ItemType item{};
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;

    static void Describe(engine::BasicDescriber<SpritesData>& d);
};
