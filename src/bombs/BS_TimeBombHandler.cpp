#include "bombs/BS_TimeBombHandler.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<BS_TimeBombHandler> BS_TimeBombHandler::Inst;

void BS_TimeBombHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("BeDestroyed", &BS_TimeBombHandler::BeDestroyed);
    d.Method("_reloadBomb", &BS_TimeBombHandler::_reloadBomb);
}

void BS_TimeBombHandler::Awake() {
    Inst = this;
}

void BS_TimeBombHandler::BeDestroyed() {
    world().trace().Record("call", {{"operation", "BS_TimeBombHandler.BeDestroyed"}});
    world().Destroy(gameObject());
}

void BS_TimeBombHandler::_reloadBomb() {
    world().trace().Record("call", {{"operation", "BS_TimeBombHandler._reloadBomb"}});
}
