/*
 * Binds the battery-driven draw of the base class to the controller's pipe fields and calls; the
 * pipe holds no battery state of its own, so successive pipes work on the same values.
 */
#include "smoking/SS_PipeHandler.h"

#include "engine/Describer.h"
#include "gameplay/MS_GameManger.h"

engine::Ref<SS_PipeHandler> SS_PipeHandler::Inst;

void SS_PipeHandler::Describe(engine::Describer& d) {
    SS_BatteryInhaleItem::Describe(d);
}

void SS_PipeHandler::Publish() {
    Inst = this;
}

// Returned by reference, as is Offset, so a write through it changes the controller's own field.
float& SS_PipeHandler::Rate(MS_GameManger& controller) const {
    return controller.pipeBatteryDrainPer;
}

float& SS_PipeHandler::Offset(MS_GameManger& controller) const {
    return controller.UpdatePipeBattery;
}

engine::Ref<engine::RectTransform> SS_PipeHandler::Meter(const MS_GameManger& controller) const {
    return controller.pipeInhaleMeter;
}

void SS_PipeHandler::Drain(MS_GameManger& controller) const {
    controller.PipeBatteryDrain();
}

float SS_PipeHandler::Bar(const MS_GameManger& controller) const {
    return controller.PipeBatteryBar();
}

void SS_PipeHandler::BarColor(MS_GameManger& controller, engine::Color color) const {
    controller.ChangePipeSmokeBarColor(color);
}
