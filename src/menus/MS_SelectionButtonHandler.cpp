/*
 * Sets up an item button from its sibling index and handles its press. Awake derives the lock
 * state, badge, picture and title from that index. An unlocked press stores the index in
 * GameplayLink::GunId and moves on after a short delay through SelectionHandler; a locked one
 * offers an ad whose reward returns through RewardCallback, after which the player presses again
 * to pick the item.
 */
#include "menus/MS_SelectionButtonHandler.h"

#include "ads/TQ_AdsManager.h"
#include "core/GameplayLink.h"
#include "core/PrefManager.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "menus/MenuPress.h"
#include "menus/RewardedUnlock.h"
#include "menus/SelectionHandler.h"
#include "menus/SpriteManager.h"
#include "menus/TandemSelectionPanelManger.h"

void MS_SelectionButtonHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("MyWeaponType", &MS_SelectionButtonHandler::MyWeaponType)
        .Field("adIndicationObject", &MS_SelectionButtonHandler::adIndicationObject)
        .Field("Click", &MS_SelectionButtonHandler::Click)
        .Field("isUnlocked", &MS_SelectionButtonHandler::isUnlocked)
        .Field("picture", &MS_SelectionButtonHandler::picture)
        .Field("title", &MS_SelectionButtonHandler::title)
        .Accessor<int>(
            "_index",
            [](const engine::Component& c) {
                // The index can be read by name, but the setter drops what it is given, because
                // Awake derives the value from the button's place.
                return static_cast<const MS_SelectionButtonHandler&>(c)._index;
            },
            [](engine::Component&, int) {});
    d.Method("OnClicked", &MS_SelectionButtonHandler::OnClicked);
    d.Method("RewardCallback", &MS_SelectionButtonHandler::RewardCallback);
    // This name and DoubleClick are also passed as strings to Invoke, so the spellings must agree.
    d.Method("InvokeForward", &MS_SelectionButtonHandler::InvokeForward);
    d.Method("DoubleClick", &MS_SelectionButtonHandler::DoubleClick);
}

// A press leaves the animator enabled; this puts the button back at rest when it shows again.
void MS_SelectionButtonHandler::OnEnable() {
    MenuPress::StopAnimation(gameObject());
}

void MS_SelectionButtonHandler::Awake() {
    _index = transform().GetSiblingIndex();
    const engine::Transform* above = transform().parent();
    const auto* panel =
        above ? above->gameObject().GetComponentInParent<TandemSelectionPanelManger>() : nullptr;
    // Either source is enough: the panel's flag for this index or a stored unlock. A value of
    // isUnlocked set beforehand is overwritten here.
    isUnlocked = (panel && panel->GetBtnUnlocked(_index)) ||
                 PrefManager::IsWeaponUnlocked(MyWeaponType, _index);
    ShowBadge();
    // With no picture for the item the sprite already on the button stays, whereas the title below
    // is replaced regardless.
    if (auto itemPicture = SpriteManager::ItemPicture(MyWeaponType, _index);
        itemPicture && picture) {
        picture->sprite = itemPicture;
    }
    if (title) {
        title->text = SpriteManager::ItemTitle(MyWeaponType, _index);
    }
}

void MS_SelectionButtonHandler::Start() {
    if (MyWeaponType != WeaponType::SciGun && MyWeaponType != WeaponType::LightSaber) {
        return;
    }
    if (Click) {
        Click->Play();
    }
    Invoke("DoubleClick", kDoubleClickAfter);
}

void MS_SelectionButtonHandler::DoubleClick() {
    if (Click) {
        Click->Play();
    }
}

// Counts from one while _index counts from zero: index 2 with "UnlockedWeapon" gives
// "UnlockedWeapon_3_From_" and then the kind's text.
std::string MS_SelectionButtonHandler::Placement(const std::string& what) const {
    return what + "_" + std::to_string(_index + 1) + "_From_" + WeaponTypeText(MyWeaponType);
}

void MS_SelectionButtonHandler::OnClicked() {
    if (isUnlocked) {
        MenuPress::PlayAnimation(gameObject());
        Invoke("InvokeForward", kForwardAfter);
        // Set within the press itself, so the choice is in place when InvokeForward runs 0.2 s
        // later.
        GameplayLink::GunId = _index;
        if (Click) {
            Click->Play();
        }
    } else {
        engine::Ref<MS_SelectionButtonHandler> self(this);
        // The callback may outlive the button, so it carries its own copies of what the unlock
        // needs.
        const WeaponType type = MyWeaponType;
        const int index = _index;
        RewardedUnlock::Offer(world(), Placement("UnlockedWeapon"), [self, type, index] {
            // The unlock is kept even when the list has gone meanwhile (a free pick made
            // before the ad loads its scene under it).
            if (self) {
                self->RewardCallback(true);
            } else {
                PrefManager::UnlockWeapon(type, index);
            }
        });
    }
    // Reached from both branches; on a locked item the rewarded offer has already been made by
    // this point.
    TQ_AdsManager::PlayInterstitialAd(Placement("SelectingWeapon"));
}

void MS_SelectionButtonHandler::RewardCallback(bool earned) {
    if (!earned) {
        return;
    }
    PrefManager::UnlockWeapon(MyWeaponType, _index);
    // Taken from the store rather than set to true, so the badge follows what was saved.
    isUnlocked = PrefManager::IsWeaponUnlocked(MyWeaponType, _index);
    ShowBadge();
    world().log().Info("After Showing Rewarded AD");
}

void MS_SelectionButtonHandler::InvokeForward() {
    // Looked up when the delay ends, not at the press, as the selection may have gone in between.
    if (SelectionHandler* selection = SelectionHandler::instance.Get()) {
        selection->GoForward();
    }
}

void MS_SelectionButtonHandler::ShowBadge() {
    if (adIndicationObject) {
        adIndicationObject->SetActive(!isUnlocked);
    }
}
