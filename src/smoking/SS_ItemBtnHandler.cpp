/*
 * Ties a button to an item by position alone. Start reads the button's sibling index once and
 * picks the picture with it, and OnPress hands the same number to the module as the item ID, so
 * the order of the buttons under their parent decides both.
 */
#include "smoking/SS_ItemBtnHandler.h"

#include "engine/Describer.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "smoking/SS_GameManager.h"
#include "smoking/SS_SpritesManager.h"

void SS_ItemBtnHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("itemType", &SS_ItemBtnHandler::itemType)
        .Field("item", &SS_ItemBtnHandler::item)
        .Field("cigar", &SS_ItemBtnHandler::cigar);
    d.Method("OnPress", &SS_ItemBtnHandler::OnPress);
}

void SS_ItemBtnHandler::Start() {
    // Taken before the early returns, because OnPress needs the index even when there is no
    // picture to show.
    _itemIndex = transform().GetSiblingIndex();
    if (!SS_SpritesManager::Inst) {
        return;
    }
    const int row = cigar ? SS_SpritesManager::kCigarRow : static_cast<int>(itemType);
    _itemSprite = SS_SpritesManager::Inst->ChangeSprite(row, _itemIndex);
    if (!item) {
        return;
    }
    if (auto* image = item->GetComponent<engine::Image>(); image && _itemSprite) {
        image->sprite = _itemSprite;
    }
}

void SS_ItemBtnHandler::OnPress() {
    SS_GameManager* module = SS_GameManager::Inst.Get();
    if (!module) {
        return;
    }
    // Tested before the type: a cigar button carries the cigarettes' type and would otherwise end
    // in SpawnCigarette.
    if (cigar) {
        module->SpawnCigar(itemType, _itemIndex);
        return;
    }
    switch (itemType) {
        case WeaponType::Lighters:
            module->SpawnLighter(itemType, _itemIndex);
            break;
        case WeaponType::Ciggrates:
            module->SpawnCigarette(itemType, _itemIndex);
            break;
        case WeaponType::Pipes:
            module->SpawnPipe(itemType, _itemIndex);
            break;
        case WeaponType::Vapes:
            module->SpawnVape(itemType, _itemIndex);
            break;
        default:
            break;
    }
}
