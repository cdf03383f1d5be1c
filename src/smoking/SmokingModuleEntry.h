#pragma once

#include <string>

#include "engine/Component.h"

/// The main menu's way into the smoking module.
class SmokingModuleEntry : public engine::Component {
    ENGINE_COMPONENT(SmokingModuleEntry)
public:
    std::string sceneName = "SmokingModule";

    static void Describe(engine::Describer& d);

    void Open();
};
