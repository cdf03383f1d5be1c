#pragma once

#include <memory>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// One item button of the smoking module: it shows the picture of the item at its position in
/// its list and, pressed, creates that item.
class SS_ItemBtnHandler : public engine::Component {
    ENGINE_COMPONENT(SS_ItemBtnHandler)
public:
    WeaponType itemType = WeaponType::Ciggrates;
    /// The object whose image shows the item's picture.
    engine::Ref<engine::GameObject> item;
    /// A button of the cigar list: it creates a cigar of the cigarettes' kind.
    bool cigar = false;

    static void Describe(engine::Describer& d);
    void Start() override;

    void OnPress();

    int itemIndex() const { return _itemIndex; }

private:
    int _itemIndex = 0;
    std::shared_ptr<const engine::Sprite> _itemSprite;
};
