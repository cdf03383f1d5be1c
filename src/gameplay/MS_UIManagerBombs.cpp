// The gameplay screen's bomb buttons: leaving a time bomb or a grenade, reloading it, and the
// reload button that becomes pressable two seconds after a blast.

#include "bombs/BombButtons.h"
#include "gameplay/MS_UIManager.h"

namespace {

constexpr float kReloadEnableDelay = 2;

}  // namespace

void MS_UIManager::SetButtonInteractable(const engine::Ref<engine::GameObject>& holder,
                                         bool interactable) {
    bomb_buttons::SetInteractable(holder, interactable);
}

void MS_UIManager::IfExistingTimeBomb() {
    bomb_buttons::LeaveTimeBomb();
}

void MS_UIManager::IfExistingBomb() {
    bomb_buttons::LeaveGrenade();
}

void MS_UIManager::ReloadTimeBomb() {
    bomb_buttons::ReloadTimeBomb(reloadTimeBomb);
}

void MS_UIManager::ReloadTimeBombEnable() {
    SetButtonInteractable(reloadTimeBomb, true);
}

void MS_UIManager::InvokeReloadTimeBombEnable() {
    Invoke("ReloadTimeBombEnable", kReloadEnableDelay);
}

void MS_UIManager::ReloadBomb() {
    bomb_buttons::ReloadGrenade(reloadBomb);
}

void MS_UIManager::ReloadBombEnable() {
    SetButtonInteractable(reloadBomb, true);
}

void MS_UIManager::InvokeReloadBombEnable() {
    Invoke("ReloadBombEnable", kReloadEnableDelay);
}
