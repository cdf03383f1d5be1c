/*
 * Leads through the menus by scene loads, leaving each choice where the next scene can read it:
 * the kind in PrefManager, the item in MS_GameManger::GunId. The choice is stored before the load
 * is asked for.
 */
#include "menus/MenuShortcut.h"

#include "core/PrefManager.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"

void MenuShortcut::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("kindPanels", &MenuShortcut::kindPanels)
        .Field("gameplaySceneIndex", &MenuShortcut::gameplaySceneIndex)
        .SceneIndex();
    d.Method("PickKind", &MenuShortcut::PickKind);
    d.Method("PickItem", &MenuShortcut::PickItem);
    d.Method("Back", &MenuShortcut::Back);
}

void MenuShortcut::Start() {
    if (kindPanels.empty()) {
        return;
    }
    const int kind = PrefManager::GetSelectedWeapon();
    // With kind 1 stored, kindPanels[1] is shown and the others are hidden; a kind past the end of
    // the list hides them all.
    for (std::size_t i = 0; i < kindPanels.size(); ++i) {
        if (kindPanels[i]) {
            kindPanels[i]->SetActive(static_cast<int>(i) == kind);
        }
    }
}

void MenuShortcut::PickKind(int kind) {
    // Checked before the cast, so a number outside the enum is never stored.
    if (!IsValidWeaponType(kind)) {
        world().log().Error("there is no item kind " + std::to_string(kind));
        return;
    }
    PrefManager::SetSelectedWeapon(static_cast<WeaponType>(kind));
    world().LoadScene("WeaponsSelection");
}

void MenuShortcut::PickItem(int index) {
    MS_GameManger::GunId = index;
    world().LoadScene(gameplaySceneIndex);
}

void MenuShortcut::Back() {
    world().LoadScene(0);
}
