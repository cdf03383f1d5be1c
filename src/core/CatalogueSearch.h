#pragma once

#include <memory>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"

/// Of the item templates a controller or a module spawner is given, in the designer's order,
/// the template's `Item` component whose kind and index are both `itemType` and `itemID`. When
/// several match, the last one listed wins; none is nullptr.
template <class Item>
Item* FindInCatalogue(const std::vector<std::shared_ptr<const engine::Prefab>>& catalogue,
                      WeaponType itemType, int itemID) {
    Item* found = nullptr;
    for (const auto& prefab : catalogue) {
        engine::GameObject* root = prefab ? prefab->root() : nullptr;
        Item* item = root ? root->GetComponent<Item>() : nullptr;
        if (item && item->itemType == itemType && item->itemIndex == itemID) {
            found = item;
        }
    }
    return found;
}
