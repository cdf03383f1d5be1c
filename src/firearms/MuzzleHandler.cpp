/*
 * Ends a shot for guns with a muzzle flash: torch, flash object and screen flash go off, then the
 * shell-drop sound is started.
 */
#include "firearms/MuzzleHandler.h"

#include "core/GameplayLink.h"
#include "engine/Describer.h"

void MuzzleHandler::Describe(engine::Describer& d) {
    CartridgeFirearm::Describe(d);
    d.Field("MuzzelsEffects", &MuzzleHandler::MuzzelsEffects);
}

void MuzzleHandler::OffFlash() {
    GameplayLink::Get().EnableFlashLight(false);
    if (MuzzelsEffects) {
        MuzzelsEffects->SetActive(false);
    }
    ScreenFlash(false);
    PlayShellDrop();
}
