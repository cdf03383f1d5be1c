#pragma once

#include "core/WeaponType.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// A button of one item (kind and index; the index is its place among its siblings) on the
/// gameplay screen. Locked, it shows the advertisement badge and offers a rewarded ad that
/// unlocks the item for good; unlocked, it switches the item being played to this one when the
/// screen plays its kind (MS_GameManger::GunId names the one in hand).
class LightSaberSelectionButtonHandler : public engine::Component {
    ENGINE_COMPONENT(LightSaberSelectionButtonHandler)
public:
    WeaponType MyGunType = WeaponType::LightSaber;
    engine::Ref<engine::GameObject> adIndicationObject;
    /// Free from the start; a stored unlock counts too.
    bool isUnlocked = false;

    static void Describe(engine::Describer& d);
    void Start() override;

    void CheckUnlocking();
    void OnClick();
    /// What the rewarded ad answers: whether the reward was earned.
    void RewardCallback(bool earned);

    int id() const { return _id; }

private:
    int _id = 0;
};
