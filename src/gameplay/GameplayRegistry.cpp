/*
 * Hooks the gameplay scene into the engine: it installs the screen link, adds the controller and
 * the UI manager as component types, and publishes four of the controller's fields by name.
 */
#include "gameplay/GameplayRegistry.h"

#include "engine/ComponentRegistry.h"
#include "engine/StaticFields.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "gameplay/ScreenLink.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    // The items reach the controller and the screen through the link from the start.
    InstallScreenLink();
    registry.Add<MS_GameManger>();
    registry.Add<MS_UIManager>();
}

// The fields are static, so this needs no controller in the scene.
void RegisterGameplayStatics() {
    engine::StaticFields::RegisterVariable("MS_GameManger.GunId", MS_GameManger::GunId);
    engine::StaticFields::RegisterVariable("MS_GameManger.GameMode", MS_GameManger::GameMode);
    engine::StaticFields::RegisterVariable("MS_GameManger.LoadingMode", MS_GameManger::LoadingMode);
    engine::StaticFields::RegisterVariable("MS_GameManger.LoadingOn", MS_GameManger::LoadingOn);
}
