#include "bombs/BS_BombHandler.h"

#include "engine/GameObject.h"
#include "engine/World.h"

engine::Ref<BS_BombHandler> BS_BombHandler::Inst;

void BS_BombHandler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Method("BeDestroyed", this, &BS_BombHandler::BeDestroyed);
    f.Method("_reloadBomb", this, &BS_BombHandler::_reloadBomb);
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
