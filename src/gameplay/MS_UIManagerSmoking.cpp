// The gameplay screen's entry points for the smoking items: leaving one silences the smoking
// sound bank, the recharge buttons give the item in hand a fresh start.

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_SoundManager.h"

namespace {

// Does nothing when no sound bank is present, so leaving an item works in scenes without one.
void StopSmokingSounds() {
    if (SS_SoundManager::Inst) {
        SS_SoundManager::Inst->StopAllSounds();
    }
}

void Hide(const engine::Ref<engine::GameObject>& object) {
    if (object) {
        object->SetActive(false);
    }
}

}  // namespace

// Called from Describe, so these names join the same listing as the rest of the screen's
// operations.
void MS_UIManager::DescribeSmoking(engine::Describer& d) {
    d.Method("IfExistingLighter", &MS_UIManager::IfExistingLighter);
    d.Method("IfExistingCigarette", &MS_UIManager::IfExistingCigarette);
    d.Method("IfExistingCigar", &MS_UIManager::IfExistingCigar);
    d.Method("IfExistingPipe", &MS_UIManager::IfExistingPipe);
    d.Method("RechargeLighter", &MS_UIManager::RechargeLighter);
    d.Method("RechargeCigarette", &MS_UIManager::RechargeCigarette);
    d.Method("RechargePipe", &MS_UIManager::RechargePipe);
    d.Method("ReloadSmokingPanel", &MS_UIManager::ReloadSmokingPanel);
}

// This and the three that follow do the same thing under separate names, so each kind of item
// keeps its own entry in the listing.
void MS_UIManager::IfExistingLighter() {
    StopSmokingSounds();
}

void MS_UIManager::IfExistingCigarette() {
    StopSmokingSounds();
}

void MS_UIManager::IfExistingCigar() {
    StopSmokingSounds();
}

void MS_UIManager::IfExistingPipe() {
    StopSmokingSounds();
}

// Goes straight to the current handler, bypassing the controller; with none present the press does
// nothing.
void MS_UIManager::RechargeLighter() {
    if (SS_LighterHandler::Inst) {
        SS_LighterHandler::Inst->Reload();
    }
}

void MS_UIManager::RechargeCigarette() {
    if (SS_CigaretteHandler::Inst) {
        SS_CigaretteHandler::Inst->Reload();
    }
}

void MS_UIManager::RechargePipe() {
    if (SS_PipeHandler::Inst) {
        SS_PipeHandler::Inst->Reload();
        // Cleared after Reload, so the flag ends up false whatever Reload leaves in it. Swapping
        // the two lines would lose that guarantee.
        SS_PipeHandler::Inst->isReload = false;
    }
}

// Hides all three reload panels without asking which one is open, then lets the controller do the
// reloading. The panels close even when there is no controller.
void MS_UIManager::ReloadSmokingPanel() {
    Hide(reloadLighter);
    Hide(reloadCigarette);
    Hide(reloadPipe);
    if (MS_GameManger::Instance) {
        MS_GameManger::Instance->ReloadGun();
    }
}
