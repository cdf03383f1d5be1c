/*
 * Connects the shared battery and inhale logic of SS_BatteryInhaleItem to the game controller's
 * vape members. Rate and Offset return references, so a write through them changes the
 * controller's own numbers. Drain, Bar and BarColor forward to its vape methods, and Publish makes
 * this handler the one found through Inst.
 */
#include "smoking/SS_VapeHandler.h"

#include "engine/Describer.h"
#include "gameplay/MS_GameManger.h"

engine::Ref<SS_VapeHandler> SS_VapeHandler::Inst;

void SS_VapeHandler::Describe(engine::Describer& d) {
    SS_BatteryInhaleItem::Describe(d);
}

void SS_VapeHandler::Publish() {
    Inst = this;
}

float& SS_VapeHandler::Rate(MS_GameManger& controller) const {
    return controller.vapeBatteryDrainPer;
}

float& SS_VapeHandler::Offset(MS_GameManger& controller) const {
    return controller.UpdateVapeBattery;
}

engine::Ref<engine::RectTransform> SS_VapeHandler::Meter(const MS_GameManger& controller) const {
    return controller.vapeInhaleMeter;
}

void SS_VapeHandler::Drain(MS_GameManger& controller) const {
    controller.VapeBatteryDrain();
}

float SS_VapeHandler::Bar(const MS_GameManger& controller) const {
    return controller.VapeBatteryBar();
}

void SS_VapeHandler::BarColor(MS_GameManger& controller, engine::Color color) const {
    controller.ChangeVapeSmokeBarColor(color);
}
