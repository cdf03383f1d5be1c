#pragma once

#include <string>

#include "engine/Component.h"

/// The main menu's way into the bomb module: its button opens the module's scene.
class BombModuleEntry : public engine::Component {
    ENGINE_COMPONENT(BombModuleEntry)
public:
    std::string sceneName = "BombModule";

    static void Describe(engine::Describer& d);

    void Open();
};
