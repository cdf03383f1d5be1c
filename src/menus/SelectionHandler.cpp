/*
 * Shows the stored kind's item panels and takes the player on to gameplay or back to the main
 * menu. The loading bar covers the scene from Awake until ActivePanel hides it, and GoForward
 * brings it back before the gameplay load. Item buttons reach this object through the static
 * instance.
 */
#include "menus/SelectionHandler.h"

#include "core/PrefManager.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "menus/TandemSelectionPanelManger.h"

engine::Ref<SelectionHandler> SelectionHandler::instance;

void SelectionHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("SelectedWeapon", &SelectionHandler::SelectedWeapon)
        .Field("panels", &SelectionHandler::panels)
        .Field("LoadingBAr", &SelectionHandler::LoadingBAr)
        .Field("BackBtn", &SelectionHandler::BackBtn);
    d.Method("ActivePanel", &SelectionHandler::ActivePanel);
    d.Method("GoForward", &SelectionHandler::GoForward);
    d.Method("LoadGameplay", &SelectionHandler::LoadGameplay);
    d.Method("GOBack", &SelectionHandler::GOBack);
}

void SelectionHandler::Awake() {
    // The latest handler to wake replaces the one before it.
    instance = this;
    if (LoadingBAr) {
        LoadingBAr->SetActive(true);
    }
}

void SelectionHandler::ActivePanel() {
    // Read afresh on each call, and before the loop below, which compares each panel's type with
    // it.
    SelectedWeapon = static_cast<WeaponType>(PrefManager::GetSelectedWeapon());
    if (LoadingBAr) {
        LoadingBAr->SetActive(false);
    }
    // More than one panel may be the kind's; a kind with none leaves every panel hidden.
    for (const auto& panel : panels) {
        if (panel) {
            panel->gameObject().SetActive(panel->MyPanelType == SelectedWeapon);
        }
    }
}

void SelectionHandler::GoForward() {
    if (LoadingBAr) {
        LoadingBAr->SetActive(true);
    }
    // The wait lets the loading bar show before LoadGameplay changes the scene.
    Invoke("LoadGameplay", kGameplayLoadsAfter);
}

void SelectionHandler::LoadGameplay() {
    world().LoadScene(kGameplayScene);
}

void SelectionHandler::GOBack() {
    world().LoadScene(kMainMenuScene);
    if (BackBtn) {
        BackBtn->Play();
    }
}
