#include "smoking/SS_CigaretteHandler.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<SS_CigaretteHandler> SS_CigaretteHandler::Inst;

void SS_CigaretteHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("Reload", &SS_CigaretteHandler::Reload);
}

void SS_CigaretteHandler::Awake() {
    Inst = this;
}

void SS_CigaretteHandler::Reload() {
    world().trace().Record("call", {{"operation", "SS_CigaretteHandler.Reload"}});
}
