#pragma once

#include <functional>
#include <memory>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// One item button of the bomb module's lists. Its place among its siblings is the item's
/// index; it shows the item's picture and, on a locked item, the advertisement badge. Pressing
/// it creates the item at once; a locked one also asks for a rewarded ad, and only an ad
/// watched to the end unlocks the item for good (the same unlock the item selection uses).
class BS_ItemBtnHandler : public engine::Component {
    ENGINE_COMPONENT(BS_ItemBtnHandler)
public:
    WeaponType itemType{};
    /// Shows the item's picture on its Image.
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::GameObject> adLogo;
    /// The item needs a rewarded ad; cleared once it is unlocked.
    bool isAd = false;

    static void Describe(engine::Describer& d);
    void Start() override;

    void OnPress();
    /// Clears `isAd` when the item's unlock is stored.
    void UnLockItem(WeaponType type, int itemIndex);
    /// Stores the item's unlock (whatever the name says).
    static void ItemLocked(WeaponType type, int itemIndex);
    /// What the rewarded ad's answer does: a reward stores the unlock and, if the button is
    /// still there, takes its badge away; no reward changes nothing.
    static std::function<void(bool)> RewardFor(engine::Ref<BS_ItemBtnHandler> button,
                                               WeaponType type, int itemIndex);
    /// The badge shows exactly while `isAd`.
    void CheckForAd();

    int itemIndex() const { return _itemIndex; }

private:
    int _itemIndex = 0;
    std::shared_ptr<const engine::Sprite> _itemSprite;
};
