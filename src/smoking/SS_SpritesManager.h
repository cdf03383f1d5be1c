#pragma once

#include <memory>
#include <vector>

#include "core/ItemType.h"
#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// One row of the module's picture table: a label for designers and the pictures, by item.
struct _SpritesData {
    ItemType item = ItemType::Cigarette;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;

    static void Describe(engine::BasicDescriber<_SpritesData>& d);
};

/// The pictures the smoking module's item buttons show, in rows addressed by the kind's
/// number (cigarettes 1, lighters 4, pipes 6, vapes 13; cigars take the row after the kinds).
class SS_SpritesManager : public engine::Component {
    ENGINE_COMPONENT(SS_SpritesManager)
public:
    /// The row of the cigars' pictures, past every kind's.
    static constexpr int kCigarRow = 14;

    static engine::Ref<SS_SpritesManager> Inst;

    std::vector<_SpritesData> spritesDataBase;

    static void Describe(engine::Describer& d);
    void Awake() override;

    /// The picture of one item; nullptr when the table has none there.
    std::shared_ptr<const engine::Sprite> ChangeSprite(int itemType, int itemIndex) const;
};
