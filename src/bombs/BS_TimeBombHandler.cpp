#include "bombs/BS_TimeBombHandler.h"

#include "engine/GameObject.h"
#include "engine/World.h"

engine::Ref<BS_TimeBombHandler> BS_TimeBombHandler::Inst;

void BS_TimeBombHandler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Method("BeDestroyed", this, &BS_TimeBombHandler::BeDestroyed);
    f.Method("_reloadBomb", this, &BS_TimeBombHandler::_reloadBomb);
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
