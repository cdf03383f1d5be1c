#include "smoking/SS_LighterHandler.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<SS_LighterHandler> SS_LighterHandler::Inst;

void SS_LighterHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("Reload", &SS_LighterHandler::Reload);
}

void SS_LighterHandler::Awake() {
    Inst = this;
}

void SS_LighterHandler::Reload() {
    world().trace().Record("call", {{"operation", "SS_LighterHandler.Reload"}});
}
