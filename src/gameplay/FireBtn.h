#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"

/// One fire-mode button: the tick shown when chosen, the button's group and the button.
struct FireBtn {
    std::string Name;
    engine::Ref<engine::GameObject> CheckBox;
    engine::Ref<engine::GameObject> Parent;
    engine::Ref<engine::Button> Toggle;

    void Describe(engine::Fields& f) {
        f.Field("Name", Name).Field("CheckBox", CheckBox).Field("Parent", Parent);
        f.Field("Toggle", Toggle);
    }
};
