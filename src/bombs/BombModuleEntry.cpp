/*
 * Loads the scene named in a described field, so content can choose another scene without a code
 * change.
 */
#include "bombs/BombModuleEntry.h"

#include "engine/Describer.h"
#include "engine/World.h"

void BombModuleEntry::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("sceneName", &BombModuleEntry::sceneName);
    d.Method("Open", &BombModuleEntry::Open);
}

void BombModuleEntry::Open() {
    world().LoadScene(sceneName);
}
