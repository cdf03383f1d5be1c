/*
 * Sets LoadingOn for kSeconds each time the panel is enabled, then clears it and hides the panel.
 */
#include "smoking/SS_LoadingManager.h"

#include "core/GameplayLink.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"

void SS_LoadingManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("TurnOffLoadingPanel", &SS_LoadingManager::TurnOffLoadingPanel);
}

void SS_LoadingManager::OnEnable() {
    if (!gameObject().activeSelf()) {
        return;
    }
    GameplayLink::LoadingOn = true;
    // The string matches the name registered in Describe; change both together.
    Invoke("TurnOffLoadingPanel", kSeconds);
}

void SS_LoadingManager::TurnOffLoadingPanel() {
    GameplayLink::LoadingOn = false;
    gameObject().SetActive(false);
}
