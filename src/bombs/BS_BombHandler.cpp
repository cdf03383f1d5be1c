#include "bombs/BS_BombHandler.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<BS_BombHandler> BS_BombHandler::Inst;

void BS_BombHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("BeDestroyed", &BS_BombHandler::BeDestroyed);
    d.Method("_reloadBomb", &BS_BombHandler::_reloadBomb);
}

void BS_BombHandler::Awake() {
    Inst = this;
}

void BS_BombHandler::BeDestroyed() {
    world().trace().Record("call", {{"operation", "BS_BombHandler.BeDestroyed"}});
    world().Destroy(gameObject());
}

void BS_BombHandler::_reloadBomb() {
    world().trace().Record("call", {{"operation", "BS_BombHandler._reloadBomb"}});
}
