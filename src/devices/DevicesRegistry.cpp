/*
 * Adds the sound and haptics managers and the three device handlers to the registry it is given,
 * one Add for each component class.
 */
#include "devices/DevicesRegistry.h"

#include "devices/GunHandler.h"
#include "devices/HapticsManager.h"
#include "devices/SoundManager.h"
#include "devices/TaserHandler.h"
#include "devices/TrimmerHandler.h"
#include "engine/ComponentRegistry.h"

void RegisterDevicesComponents(engine::ComponentRegistry& registry) {
    registry.Add<SoundManager>();
    registry.Add<HapticsManager>();
    registry.Add<GunHandler>();
    registry.Add<TaserHandler>();
    registry.Add<TrimmerHandler>();
}
