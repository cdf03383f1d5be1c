/*
 * Opens the smoking module by loading the scene named in sceneName, a described field that content
 * can set.
 */
#include "smoking/SmokingModuleEntry.h"

#include "engine/Describer.h"
#include "engine/World.h"

void SmokingModuleEntry::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("sceneName", &SmokingModuleEntry::sceneName);
    d.Method("Open", &SmokingModuleEntry::Open);
}

void SmokingModuleEntry::Open() {
    world().LoadScene(sceneName);
}
