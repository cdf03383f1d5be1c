#pragma once

#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// The bomb buttons the gameplay screen and the bomb module share: leaving a bomb, reloading
/// it, and the reload button that is locked while a reload is under way.
namespace bomb_buttons {

/// The button on `holder` made pressable or not; nothing when there is none.
void SetInteractable(const engine::Ref<engine::GameObject>& holder, bool interactable);

/// Destroys the time bomb reloaded last, if it is still there, then stops every bomb sound.
void LeaveTimeBomb();
void LeaveGrenade();

/// Hides and locks the reload button, sets the bomb up again and asks for an interstitial
/// ("ReloadTimeBomb", "ReloadBomb").
void ReloadTimeBomb(const engine::Ref<engine::GameObject>& reloadButton);
void ReloadGrenade(const engine::Ref<engine::GameObject>& reloadButton);

}  // namespace bomb_buttons
