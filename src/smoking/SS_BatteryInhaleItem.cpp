/*
 * Runs an item off a battery on the gameplay controller, reached through the virtuals that each
 * kind fills in. Reload has to come first: it publishes the item, copies the rate and meter and
 * lifts the block on drawing. Each FixedUpdate then starts or ends the draw, steps the meter, sets
 * the rate, drains, and last tests the bar.
 */
#include "smoking/SS_BatteryInhaleItem.h"

#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "smoking/SS_SoundManager.h"

void SS_BatteryInhaleItem::Describe(engine::Describer& d) {
    SS_InhaleItem::Describe(d);
    d.Field("_drainPer", &SS_BatteryInhaleItem::_drainPer)
        .Field("ownDrainPer", &SS_BatteryInhaleItem::ownDrainPer)
        .Field("AshHandler", &SS_BatteryInhaleItem::AshHandler);
}

void SS_BatteryInhaleItem::Reload() {
    Publish();
    if (MS_GameManger* controller = MS_GameManger::Instance.Get()) {
        if (ownDrainPer > 0) {
            Rate(*controller) = ownDrainPer;
        }
        // Read after the item's own rate has been put in, so `_drainPer` holds that rate whenever
        // it is above 0.
        _drainPer = Rate(*controller);
        // Full again at the next drain.
        Offset(*controller) = 0;
        _inhaleMeter = Meter(*controller);
    }
    InhalerLength(0);
    isReload = false;
    // Pipes and vapes share the pipe's panel.
    if (MS_UIManager* ui = MS_UIManager::inst.Get(); ui && ui->gamePlayPipe) {
        ui->gamePlayPipe->SetActive(true);
    }
    UseOwnSounds();
}

void SS_BatteryInhaleItem::FixedUpdate() {
    const float dt = Time().fixedDeltaTime();
    if (!MS_GameManger::LoadingOn) {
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
    MS_GameManger* controller = MS_GameManger::Instance.Get();
    if (!controller) {
        return;
    }
    if (!MS_GameManger::LoadingOn) {
        // Worked out from the copy `_drainPer`, because doubling the controller's field itself
        // would compound with every step. With `_drainPer` at 3 the field is 3 while idle and 6
        // while drawn on.
        Rate(*controller) = Drawing() ? _drainPer * 2 : _drainPer;
        Drain(*controller);
    }
    // Stands outside the LoadingOn test, so an empty bar blocks the item during loading too,
    // though nothing drains then.
    if (Bar(*controller) <= 0) {
        isReload = true;
        if (MS_UIManager* ui = MS_UIManager::inst.Get(); ui && ui->reloadPipe) {
            ui->reloadPipe->SetActive(true);
        }
    }
}

void SS_BatteryInhaleItem::SetBarColor(engine::Color color) {
    if (MS_GameManger* controller = MS_GameManger::Instance.Get()) {
        BarColor(*controller, color);
    }
}
