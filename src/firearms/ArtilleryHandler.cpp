#include "firearms/ArtilleryHandler.h"

#include "core/GameplayLink.h"
#include "engine/Describer.h"

void ArtilleryHandler::Describe(engine::Describer& d) {
    CartridgeFirearm::Describe(d);
    d.Field("ArtillaryEffects", &ArtilleryHandler::ArtillaryEffects);
}

void ArtilleryHandler::OffFlash() {
    ScreenFlash(false);
    GameplayLink::Get().EnableFlashLight(false);
    // Most pieces let the blast animation run out by itself; the flag cuts it with the flash.
    if (AllowToOffEffectAfterAnimation && ArtillaryEffects) {
        ArtillaryEffects->SetActive(false);
    }
    PlayShellDrop();
}
