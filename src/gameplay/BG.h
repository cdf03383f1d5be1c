#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/Fields.h"

/// One gameplay background.
struct BG {
    std::shared_ptr<const engine::Sprite> sprite;
    bool unlockedByDefault = false;

    void Describe(engine::Fields& f) {
        f.Field("sprite", sprite).Field("unlockedByDefault", unlockedByDefault);
    }
};
