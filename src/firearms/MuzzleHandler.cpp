/*
 * Extends the cartridge base with one effect field, and ends a shot by switching off torch, effect
 * and screen flash before PlayShellDrop.
 */
#include "firearms/MuzzleHandler.h"

#include "engine/Describer.h"
#include "gameplay/MS_GameManger.h"

void MuzzleHandler::Describe(engine::Describer& d) {
    CartridgeFirearm::Describe(d);
    d.Field("MuzzelsEffects", &MuzzleHandler::MuzzelsEffects);
}

void MuzzleHandler::OffFlash() {
    MS_GameManger::EnableFlashLight(false);
    if (MuzzelsEffects) {
        MuzzelsEffects->SetActive(false);
    }
    ScreenFlash(false);
    PlayShellDrop();
}
