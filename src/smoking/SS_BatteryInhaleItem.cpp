/*
 * Runs a smoking item that empties a battery gauge held by GameplayLink instead of burning down.
 * Reload publishes the item, settles the gauge's rate and takes its meter; each fixed step then
 * starts or ends the draw, sets the glow and drains the gauge. Reload has to come first, since the
 * step writes the gauge's rate from _drainPer.
 */
#include "smoking/SS_BatteryInhaleItem.h"

#include "core/GameplayLink.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "smoking/SS_SoundManager.h"

void SS_BatteryInhaleItem::Describe(engine::Describer& d) {
    SS_InhaleItem::Describe(d);
    d.Field("_drainPer", &SS_BatteryInhaleItem::_drainPer)
        .Field("ownDrainPer", &SS_BatteryInhaleItem::ownDrainPer)
        .Field("AshHandler", &SS_BatteryInhaleItem::AshHandler);
}

void SS_BatteryInhaleItem::Reload() {
    Publish();
    GameplayLink& gameplay = GameplayLink::Get();
    if (BatteryGauge* gauge = gameplay.Battery(Battery())) {
        // Writing the item's own rate before reading it back keeps the gauge and _drainPer equal;
        // zero or less leaves the gauge's rate standing.
        if (ownDrainPer > 0) {
            gauge->Rate() = ownDrainPer;
        }
        _drainPer = gauge->Rate();
        // Full again at the next drain.
        gauge->Offset() = 0;
        _inhaleMeter = gauge->Meter();
    }
    InhalerLength(0);
    isReload = false;
    // Pipes and vapes share the pipe's panel.
    gameplay.ShowPanel(GameplayPanel::PipePlay);
    UseOwnSounds();
}

void SS_BatteryInhaleItem::FixedUpdate() {
    const float dt = Time().fixedDeltaTime();
    if (!GameplayLink::LoadingOn) {
        if (Drawing()) {
            if (_sound == 0) {
                StartDraw();
            }
        } else {
            if (_sound == 1) {
                EndDraw();
            }
            if (SS_SoundManager* bank = Bank()) {
                bank->Stop(SS_SoundManager::kInhale);
            }
        }
        if (AshHandler) {
            AshHandler->allowBurn = Drawing();
        }
    }
    FullDraw();
    MeterStep(dt);
    GameplayLink& gameplay = GameplayLink::Get();
    BatteryGauge* gauge = gameplay.Battery(Battery());
    if (!gauge) {
        return;
    }
    if (!GameplayLink::LoadingOn) {
        // The rate is set afresh from _drainPer at each step, so the doubling never builds up:
        // with _drainPer 3 it is 6 during a draw and 3 again after it.
        gauge->Rate() = Drawing() ? _drainPer * 2 : _drainPer;
        gauge->Drain();
    }
    if (gauge->Bar() <= 0) {
        isReload = true;
        gameplay.ShowPanel(GameplayPanel::PipeReload);
    }
}

void SS_BatteryInhaleItem::SetBarColor(engine::Color color) {
    if (BatteryGauge* gauge = GameplayLink::Get().Battery(Battery())) {
        gauge->BarColor(color);
    }
}
