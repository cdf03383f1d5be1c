/*
 * Finds an item's picture in a table of rows, first by kind number and then by index within the
 * row. Awake publishes the table through Inst.
 */
#include "smoking/SS_SpritesManager.h"

#include "engine/Describer.h"

engine::Ref<SS_SpritesManager> SS_SpritesManager::Inst;

void _SpritesData::Describe(engine::BasicDescriber<_SpritesData>& d) {
    d.Field("item", &_SpritesData::item).Field("sprites", &_SpritesData::sprites);
}

void SS_SpritesManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("spritesDataBase", &SS_SpritesManager::spritesDataBase);
}

void SS_SpritesManager::Awake() {
    Inst = this;
}

std::shared_ptr<const engine::Sprite> SS_SpritesManager::ChangeSprite(int itemType,
                                                                      int itemIndex) const {
    // The row is chosen by its position, not by its item label, so reordering the table changes
    // which pictures a kind gets.
    if (itemType < 0 || itemType >= static_cast<int>(spritesDataBase.size())) {
        return nullptr;
    }
    const auto& row = spritesDataBase[static_cast<std::size_t>(itemType)].sprites;
    if (itemIndex < 0 || itemIndex >= static_cast<int>(row.size())) {
        return nullptr;
    }
    return row[static_cast<std::size_t>(itemIndex)];
}
