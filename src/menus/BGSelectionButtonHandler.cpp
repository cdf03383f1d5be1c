#include "menus/BGSelectionButtonHandler.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void BGSelectionButtonHandler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Method("CheckOutlineColor", this, &BGSelectionButtonHandler::CheckOutlineColor);
}

void BGSelectionButtonHandler::CheckOutlineColor() {
    world().trace().Record("call", {{"operation", "BGSelectionButtonHandler.CheckOutlineColor"},
                                    {"object", gameObject().Path()}});
}
