/*
 * Links a list button to its item: Start works out the index, picture and lock state, OnPress
 * spawns the item and may ask for an ad, and the ad's callback stores the unlock. The state these
 * steps share is isAd, which CheckForAd copies to the badge, so a change to isAd has to be
 * followed by CheckForAd.
 */
#include "bombs/BS_ItemBtnHandler.h"

#include "ads/TQ_AdsManager.h"
#include "bombs/BS_GameManager.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BS_SpritesManager.h"
#include "core/PrefManager.h"
#include "engine/Describer.h"
#include "engine/Image.h"
#include "engine/Transform.h"

void BS_ItemBtnHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("itemType", &BS_ItemBtnHandler::itemType)
        .Field("item", &BS_ItemBtnHandler::item)
        .Field("adLogo", &BS_ItemBtnHandler::adLogo)
        .Field("isAd", &BS_ItemBtnHandler::isAd);
    d.Method("OnPress", &BS_ItemBtnHandler::OnPress);
    d.Method("CheckForAd", &BS_ItemBtnHandler::CheckForAd);
}

void BS_ItemBtnHandler::Start() {
    // Moving a button within its list changes which item it stands for.
    _itemIndex = transform().GetSiblingIndex();
    if (BS_SpritesManager* pictures = BS_SpritesManager::Inst.Get()) {
        _itemSprite = pictures->ChangeSprite(itemType, _itemIndex);
    }
    if (auto* image = item ? item->GetComponent<engine::Image>() : nullptr) {
        image->sprite = _itemSprite;
    }
    // This can clear isAd but never sets it, and it has to run before CheckForAd or an unlocked
    // item would show the badge.
    UnLockItem(itemType, _itemIndex);
    CheckForAd();
}

void BS_ItemBtnHandler::OnPress() {
    if (isAd) {
        // isAd stays set here, so a further press asks for an ad again until a reward clears it.
        TQ_AdsManager::ShowRewardedAd(RewardFor(this, itemType, _itemIndex), "UnlockBomb");
    }
    // The item comes at once, whatever the ad does.
    if (BS_GameManager* spawner = BS_GameManager::Inst.Get()) {
        if (itemType == WeaponType::TimeBomb) {
            spawner->SpawnTimeBomb(WeaponType::TimeBomb, _itemIndex);
        } else if (itemType == WeaponType::Garnade) {
            spawner->SpawnBomb(WeaponType::Garnade, _itemIndex);
        }
    }
    if (BS_SoundManager::Inst && BS_SoundManager::Inst->btnClick) {
        BS_SoundManager::Inst->btnClick->Play();
    }
}

std::function<void(bool)> BS_ItemBtnHandler::RewardFor(engine::Ref<BS_ItemBtnHandler> button,
                                                       WeaponType type, int itemIndex) {
    // Everything is captured by value, with the button as a Ref, because the answer can arrive
    // after the button is gone.
    return [button, type, itemIndex](bool rewarded) {
        if (!rewarded) {
            return;
        }
        // The unlock is kept even when the list has gone meanwhile.
        ItemLocked(type, itemIndex);
        if (BS_ItemBtnHandler* shown = button.Get()) {
            shown->isAd = false;
            shown->CheckForAd();
        }
    };
}

void BS_ItemBtnHandler::UnLockItem(WeaponType type, int index) {
    if (PrefManager::IsWeaponUnlocked(type, index)) {
        isAd = false;
    }
}

void BS_ItemBtnHandler::ItemLocked(WeaponType type, int index) {
    PrefManager::UnlockWeapon(type, index);
}

void BS_ItemBtnHandler::CheckForAd() {
    if (adLogo) {
        adLogo->SetActive(isAd);
    }
}
