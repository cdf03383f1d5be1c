/*
 * Gathers the registration calls of the game's folders in one place and puts the flags kept for a
 * run back to their start values.
 */
#include "app/GameRegistry.h"

#include "ads/AdsRegistry.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BombsRegistry.h"
#include "colorpicker/ColorPickerRegistry.h"
#include "devices/DevicesRegistry.h"
#include "engine/ComponentRegistry.h"
#include "firearms/FirearmsRegistry.h"
#include "gameplay/GameplayRegistry.h"
#include "gameplay/MS_GameManger.h"
#include "menus/MenusRegistry.h"
#include "menus/WeaponTypeSelectionManger.h"
#include "smoking/SmokingRegistry.h"

namespace app {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterAdsComponents(registry);
    RegisterBombsComponents(registry);
    RegisterColorPickerComponents(registry);
    RegisterDevicesComponents(registry);
    RegisterFirearmsComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterMenusComponents(registry);
    RegisterSmokingComponents(registry);
    RegisterGameplayStatics();
    RegisterBombsStatics();
}

void StartNewRun() {
    // These are static members, so they outlive a Game object and would carry their last values
    // into the next one; a new flag with the lifetime of a run needs a line here too.
    WeaponTypeSelectionManger::IsFirstTime = false;
    MS_GameManger::GunId = 0;
    MS_GameManger::GameMode = false;
    MS_GameManger::LoadingMode = false;
    MS_GameManger::LoadingOn = false;
    BS_BombHandler::IsTriggered = false;
}

}  // namespace app
