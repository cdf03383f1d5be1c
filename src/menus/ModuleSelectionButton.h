#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

/// A main-menu button that opens a module's own scene (the bomb or the smoking simulator) the
/// way a kind button opens the item selection. Until the game's build list holds that scene
/// the button is marked as coming soon and only says so when pressed.
class ModuleSelectionButton : public engine::Component {
    ENGINE_COMPONENT(ModuleSelectionButton)
public:
    /// The module's scene, by its name in the build list.
    std::string sceneName;
    engine::Ref<engine::Text> ButtonTittle;
    std::string TittleName;
    std::string adPlacement;
    /// Shown while the build list has no such scene.
    engine::Ref<engine::GameObject> comingSoon;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void Start() override;

    void OnClick();
    void AddDelay();

    /// The build list holds the module's scene.
    bool Available() const;
};
