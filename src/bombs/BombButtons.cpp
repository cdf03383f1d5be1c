/*
 * Carries out the leave and reload buttons for the time bomb and the grenade. Each action reaches
 * its bomb through the handler's static instance and goes on without it when there is none. The
 * reload button is passed in by the caller, so different screens can use the same steps on their
 * own buttons.
 */
#include "bombs/BombButtons.h"

#include "ads/TQ_AdsManager.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BS_TimeBombHandler.h"
#include "engine/Button.h"

namespace bomb_buttons {

namespace {

void StopBombSounds() {
    if (BS_SoundManager::Inst) {
        BS_SoundManager::Inst->StopAllSounds();
    }
}

void Hide(const engine::Ref<engine::GameObject>& object) {
    if (object) {
        object->SetActive(false);
    }
}

}  // namespace

void SetInteractable(const engine::Ref<engine::GameObject>& holder, bool interactable) {
    if (engine::Button* button = holder ? holder->GetComponent<engine::Button>() : nullptr) {
        button->interactable = interactable;
    }
}

void LeaveTimeBomb() {
    if (BS_TimeBombHandler::Inst) {
        BS_TimeBombHandler::Inst->BeDestroyed();
    }
    // Outside the handler test, so the sounds stop even when no handler exists.
    StopBombSounds();
}

void LeaveGrenade() {
    if (BS_BombHandler::Inst) {
        BS_BombHandler::Inst->BeDestroyed();
    }
    StopBombSounds();
}

void ReloadTimeBomb(const engine::Ref<engine::GameObject>& reloadButton) {
    Hide(reloadButton);
    if (BS_TimeBombHandler::Inst) {
        BS_TimeBombHandler::Inst->_reloadBomb();
    }
    // Locking comes after the reload call, so it has the last word on the button here. The button
    // is then both hidden and locked, and showing it again is not enough to make it pressable.
    SetInteractable(reloadButton, false);
    TQ_AdsManager::PlayInterstitialAd("ReloadTimeBomb");
}

void ReloadGrenade(const engine::Ref<engine::GameObject>& reloadButton) {
    Hide(reloadButton);
    if (BS_BombHandler::Inst) {
        BS_BombHandler::Inst->_reloadBomb();
    }
    SetInteractable(reloadButton, false);
    TQ_AdsManager::PlayInterstitialAd("ReloadBomb");
}

}  // namespace bomb_buttons
