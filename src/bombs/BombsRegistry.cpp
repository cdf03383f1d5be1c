#include "bombs/BombsRegistry.h"

#include "bombs/BS_BombHandler.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BS_TimeBombHandler.h"
#include "engine/ComponentRegistry.h"

void RegisterBombsComponents(engine::ComponentRegistry& registry) {
    registry.Add<BS_TimeBombHandler>();
    registry.Add<BS_BombHandler>();
    registry.Add<BS_SoundManager>();
}
