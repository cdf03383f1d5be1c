#include "app/GameRegistry.h"

#include "ads/AdsRegistry.h"
#include "bombs/BombsRegistry.h"
#include "colorpicker/ColorPickerRegistry.h"
#include "devices/DevicesRegistry.h"
#include "engine/ComponentRegistry.h"
#include "firearms/FirearmsRegistry.h"
#include "gameplay/GameplayRegistry.h"
#include "menus/MenusRegistry.h"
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

}  // namespace app
