#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// One fire-mode button: the tick shown when chosen, the button's group and the button.
struct FireBtn {
    std::string Name;
    engine::Ref<engine::GameObject> CheckBox;
    engine::Ref<engine::GameObject> Parent;
    engine::Ref<engine::Button> Toggle;

    static void Describe(engine::BasicDescriber<FireBtn>& d);
};
