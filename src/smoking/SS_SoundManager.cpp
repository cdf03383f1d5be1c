#include "smoking/SS_SoundManager.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<SS_SoundManager> SS_SoundManager::Inst;

void SS_SoundManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("StopAllSounds", &SS_SoundManager::StopAllSounds);
}

void SS_SoundManager::Awake() {
    Inst = this;
}

void SS_SoundManager::StopAllSounds() {
    world().trace().Record("call", {{"operation", "SS_SoundManager.StopAllSounds"}});
}
