/*
 * Raises the shared LoadingOn flag when the panel is enabled and, kSeconds later, clears it and
 * hides the panel, so the next showing can start the wait again.
 */
#include "smoking/SS_LoadingManager.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "gameplay/MS_GameManger.h"

void SS_LoadingManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("TurnOffLoadingPanel", &SS_LoadingManager::TurnOffLoadingPanel);
}

void SS_LoadingManager::OnEnable() {
    if (!gameObject().activeSelf()) {
        return;
    }
    MS_GameManger::LoadingOn = true;
    Invoke("TurnOffLoadingPanel", kSeconds);
}

void SS_LoadingManager::TurnOffLoadingPanel() {
    MS_GameManger::LoadingOn = false;
    gameObject().SetActive(false);
}
