#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/FieldTypes.h"

/// The main menu's kind buttons' artwork, one picture per kind, by the kind's number.
struct ModeSelecionSprites {
    std::vector<std::shared_ptr<const engine::Sprite>> ButtonSprites;

    static void Describe(engine::BasicDescriber<ModeSelecionSprites>& d);
};
