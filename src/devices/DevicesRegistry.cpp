#include "devices/DevicesRegistry.h"

#include "devices/HapticsManager.h"
#include "devices/SoundManager.h"
#include "engine/ComponentRegistry.h"

void RegisterDevicesComponents(engine::ComponentRegistry& registry) {
    registry.Add<SoundManager>();
    registry.Add<HapticsManager>();
}
