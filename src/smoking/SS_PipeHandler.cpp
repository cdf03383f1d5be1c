#include "smoking/SS_PipeHandler.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

engine::Ref<SS_PipeHandler> SS_PipeHandler::Inst;

void SS_PipeHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("isReload", &SS_PipeHandler::isReload);
    d.Method("Reload", &SS_PipeHandler::Reload);
}

void SS_PipeHandler::Awake() {
    Inst = this;
}

void SS_PipeHandler::Reload() {
    world().trace().Record("call", {{"operation", "SS_PipeHandler.Reload"}});
}
