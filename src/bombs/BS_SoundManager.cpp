#include "bombs/BS_SoundManager.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<BS_SoundManager> BS_SoundManager::Inst;

void BS_SoundManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("StopAllSounds", &BS_SoundManager::StopAllSounds);
}

void BS_SoundManager::Awake() {
    Inst = this;
}

void BS_SoundManager::StopAllSounds() {
    world().trace().Record("call", {{"operation", "BS_SoundManager.StopAllSounds"}});
}
