/*
 * Converts item kinds to and from their names, with kItemKinds as the source of both directions.
 * Lookups by kind index the table directly, so its rows must stand in enumerator order.
 */
#include "core/WeaponType.h"

#include "core/ItemKinds.h"

bool IsValidWeaponType(std::int32_t number) {
    return number >= 0 && number < kWeaponTypeCount;
}

const char* WeaponTypeName(WeaponType type) {
    const auto number = static_cast<std::int32_t>(type);
    // Checked before indexing: -1 would turn into a huge std::size_t.
    return IsValidWeaponType(number) ? kItemKinds[static_cast<std::size_t>(number)].name : "";
}

std::string WeaponTypeText(WeaponType type) {
    const auto number = static_cast<std::int32_t>(type);
    return IsValidWeaponType(number)
               ? std::string(kItemKinds[static_cast<std::size_t>(number)].name)
               : std::to_string(number);
}

std::optional<WeaponType> WeaponTypeFromName(std::string_view name) {
    for (const ItemKind& row : kItemKinds) {
        if (name == row.name) {
            return row.kind;
        }
    }
    return std::nullopt;
}
