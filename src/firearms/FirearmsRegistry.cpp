/*
 * Adds the three concrete gun classes to the given registry; their abstract base is absent because
 * it cannot be instantiated.
 */
#include "firearms/FirearmsRegistry.h"

#include "engine/ComponentRegistry.h"
#include "firearms/ArtilleryHandler.h"
#include "firearms/MuzzleHandler.h"
#include "firearms/SciFiGun_Handler.h"

void RegisterFirearmsComponents(engine::ComponentRegistry& registry) {
    registry.Add<MuzzleHandler>();
    registry.Add<ArtilleryHandler>();
    registry.Add<SciFiGun_Handler>();
}
