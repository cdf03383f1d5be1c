/*
 * Publishes the vape in Inst and names the Vape battery for the shared inhale code to use.
 */
#include "smoking/SS_VapeHandler.h"

#include "engine/Describer.h"

engine::Ref<SS_VapeHandler> SS_VapeHandler::Inst;

void SS_VapeHandler::Describe(engine::Describer& d) {
    SS_BatteryInhaleItem::Describe(d);
}

void SS_VapeHandler::Publish() {
    Inst = this;
}

SmokingBattery SS_VapeHandler::Battery() const {
    return SmokingBattery::Vape;
}
