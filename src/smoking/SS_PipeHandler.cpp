#include "smoking/SS_PipeHandler.h"

#include "engine/GameObject.h"
#include "engine/World.h"

engine::Ref<SS_PipeHandler> SS_PipeHandler::Inst;

void SS_PipeHandler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Field("isReload", isReload);
    f.Method("Reload", this, &SS_PipeHandler::Reload);
}

void SS_PipeHandler::Awake() {
    Inst = this;
}

void SS_PipeHandler::Reload() {
    world().trace().Record("call", {{"operation", "SS_PipeHandler.Reload"}});
}
