#include "smoking/SS_CigaretteHandler.h"

#include "engine/GameObject.h"
#include "engine/World.h"

engine::Ref<SS_CigaretteHandler> SS_CigaretteHandler::Inst;

void SS_CigaretteHandler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Method("Reload", this, &SS_CigaretteHandler::Reload);
}

void SS_CigaretteHandler::Awake() {
    Inst = this;
}

void SS_CigaretteHandler::Reload() {
    world().trace().Record("call", {{"operation", "SS_CigaretteHandler.Reload"}});
}
