/*
 * Looks up item pictures in a table with a row for each kind and a column for each item index,
 * reached through Inst once Awake has run.
 */
#include "bombs/BS_SpritesManager.h"

#include "engine/Describer.h"

engine::Ref<BS_SpritesManager> BS_SpritesManager::Inst;

void BS_SpritesManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("spritesDataBase", &BS_SpritesManager::spritesDataBase);
}

void BS_SpritesManager::Awake() {
    Inst = this;
}

std::shared_ptr<const engine::Sprite> BS_SpritesManager::ChangeSprite(WeaponType itemType,
                                                                      int itemIndex) const {
    const auto row = static_cast<std::size_t>(itemType);
    // The column's upper bound is checked later, against the chosen row, since rows may differ in
    // length.
    if (row >= spritesDataBase.size() || itemIndex < 0) {
        return nullptr;
    }
    const auto& sprites = spritesDataBase[row].sprites;
    const auto column = static_cast<std::size_t>(itemIndex);
    return column < sprites.size() ? sprites[column] : nullptr;
}
