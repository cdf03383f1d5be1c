/*
 * Pairs a shared, read-only sprite with an unlock flag that is false unless set.
 */
#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/FieldTypes.h"

/// One gameplay background.
struct BG {
    std::shared_ptr<const engine::Sprite> sprite;
    bool unlockedByDefault = false;

    static void Describe(engine::BasicDescriber<BG>& d);
};
