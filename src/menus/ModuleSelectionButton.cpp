/*
 * Ties a module button to the world's scene list and the shared card press. Start sets the title
 * and the mark; OnClick goes through MenuPress::PressCard, which calls AddDelay by name after a
 * wait when the scene exists, and AddDelay asks the main menu to open it.
 */
#include "menus/ModuleSelectionButton.h"

#include "engine/Describer.h"
#include "engine/SceneSource.h"
#include "engine/World.h"
#include "menus/MenuPress.h"
#include "menus/WeaponTypeSelectionManger.h"

void ModuleSelectionButton::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("sceneName", &ModuleSelectionButton::sceneName)
        .Field("ButtonTittle", &ModuleSelectionButton::ButtonTittle)
        .Field("TittleName", &ModuleSelectionButton::TittleName)
        .Field("adPlacement", &ModuleSelectionButton::adPlacement)
        .Field("comingSoon", &ModuleSelectionButton::comingSoon);
    d.Method("OnClick", &ModuleSelectionButton::OnClick);
    d.Method("AddDelay", &ModuleSelectionButton::AddDelay);
}

void ModuleSelectionButton::OnEnable() {
    MenuPress::StopAnimation(gameObject());
}

void ModuleSelectionButton::Start() {
    if (ButtonTittle) {
        ButtonTittle->text = TittleName;
    }
    if (comingSoon) {
        comingSoon->SetActive(!Available());
    }
}

bool ModuleSelectionButton::Available() const {
    const engine::SceneSource* scenes = world().sceneSource();
    // An unset name or a world without a scene source counts as unavailable. Index 0 is a real
    // scene, so the test is for 0 or above.
    return !sceneName.empty() && scenes && scenes->SceneIndex(sceneName) >= 0;
}

void ModuleSelectionButton::OnClick() {
    MenuPress::PressCard(*this, Available(), TittleName, adPlacement, "AddDelay");
}

void ModuleSelectionButton::AddDelay() {
    // The menu is looked up when the delay ends; if it has gone by then, nothing opens.
    if (WeaponTypeSelectionManger* menu = WeaponTypeSelectionManger::Instance.Get()) {
        menu->OpenModule(sceneName);
    }
}
