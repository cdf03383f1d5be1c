/*
 * Ties a button's lock state to the stored unlocks and turns a press into a weapon switch or a
 * rewarded-ad offer. Start settles the index and the flag, and the badge is redrawn from that flag
 * by CheckUnlocking, so a change to isUnlocked needs that call after it. An earned reward comes
 * back through RewardCallback.
 */
#include "menus/LightSaberSelectionButtonHandler.h"

#include "ads/Debugger.h"
#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "menus/RewardedUnlock.h"

void LightSaberSelectionButtonHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("MyGunType", &LightSaberSelectionButtonHandler::MyGunType)
        .Field("adIndicationObject", &LightSaberSelectionButtonHandler::adIndicationObject)
        .Field("isUnlocked", &LightSaberSelectionButtonHandler::isUnlocked);
    d.Method("CheckUnlocking", &LightSaberSelectionButtonHandler::CheckUnlocking);
    d.Method("OnClick", &LightSaberSelectionButtonHandler::OnClick);
    d.Method("RewardCallback", &LightSaberSelectionButtonHandler::RewardCallback);
}

void LightSaberSelectionButtonHandler::Start() {
    // Taken once; the same number keys the stored unlock and goes to SpawnGun, so the buttons must
    // stand in item order.
    _id = transform().GetSiblingIndex();
    // An unlock bought in an earlier scene or run stays bought.
    isUnlocked = isUnlocked || Prefs::IsWeaponUnlocked(MyGunType, _id);
    CheckUnlocking();
}

void LightSaberSelectionButtonHandler::CheckUnlocking() {
    if (adIndicationObject) {
        adIndicationObject->SetActive(!isUnlocked);
    }
}

void LightSaberSelectionButtonHandler::OnClick() {
    if (isUnlocked) {
        // The one in hand is not taken again: that would refill its battery for nothing.
        GameplayLink& gameplay = GameplayLink::Get();
        // GunId is an index without a kind, so it can be compared with _id after Plays has matched
        // the kind.
        if (gameplay.Plays(MyGunType) && GameplayLink::GunId != _id) {
            GameplayLink::GunId = _id;
            gameplay.SpawnGun(_id);
        }
        return;
    }
    Ombrix::Debugger::LogInfo("After Showing Rewarded AD");
    engine::Ref<LightSaberSelectionButtonHandler> self(this);
    // Copied out because the callback may run after the button is destroyed, when its members
    // can't be read.
    const WeaponType type = MyGunType;
    const int id = _id;
    RewardedUnlock::Offer(world(), "UnlockGun", [self, type, id] {
        // The unlock is kept even when the gameplay screen has gone meanwhile.
        if (self) {
            self->RewardCallback(true);
        } else {
            Prefs::UnlockGun(type, id);
        }
    });
}

void LightSaberSelectionButtonHandler::RewardCallback(bool earned) {
    if (!earned) {
        return;
    }
    Prefs::UnlockGun(MyGunType, _id);
    // Read back from the store, so the badge shows what was really saved.
    isUnlocked = Prefs::IsWeaponUnlocked(MyGunType, _id);
    CheckUnlocking();
}
