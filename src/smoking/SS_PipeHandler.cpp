/*
 * Publishes the pipe in Inst and names the Pipe battery for the shared inhale code to use.
 */
#include "smoking/SS_PipeHandler.h"

#include "engine/Describer.h"

engine::Ref<SS_PipeHandler> SS_PipeHandler::Inst;

void SS_PipeHandler::Describe(engine::Describer& d) {
    SS_BatteryInhaleItem::Describe(d);
}

void SS_PipeHandler::Publish() {
    Inst = this;
}

SmokingBattery SS_PipeHandler::Battery() const {
    return SmokingBattery::Pipe;
}
