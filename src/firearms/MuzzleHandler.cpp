#include "firearms/MuzzleHandler.h"

#include "gameplay/MS_GameManger.h"

void MuzzleHandler::Describe(engine::Fields& f) {
    CartridgeFirearm::Describe(f);
    f.Field("MuzzelsEffects", MuzzelsEffects);
}

void MuzzleHandler::OffFlash() {
    MS_GameManger::EnableFlashLight(false);
    if (MuzzelsEffects) {
        MuzzelsEffects->SetActive(false);
    }
    ScreenFlash(false);
    PlayShellDrop();
}
