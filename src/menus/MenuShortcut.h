#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// A plain way through the menus until the real main menu and item selection arrive: the
/// main menu's kind buttons call PickKind, the selection scene shows the stored kind's panel and
/// its item buttons call PickItem.
class MenuShortcut : public engine::Component {
    ENGINE_COMPONENT(MenuShortcut)
public:
    /// The item panels of the selection scene, by kind number; empty in the main menu.
    std::vector<engine::Ref<engine::GameObject>> kindPanels;
    int gameplaySceneIndex = 2;

    static void Describe(engine::Describer& d);
    void Start() override;

    /// Stores the kind and goes on to the item selection.
    void PickKind(int kind);
    /// Hands the item index to the gameplay controller and starts the gameplay scene.
    void PickItem(int index);
    /// Back to the main menu.
    void Back();
};
