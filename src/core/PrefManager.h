#pragma once

#include <cstdint>

#include "core/WeaponType.h"

/// The chosen item kind and the item unlocks, as the menus use them. No state of its own:
/// every call reads or writes the stored settings at once.
class PrefManager {
public:
    PrefManager() = delete;

    /// Stores the kind's number under "SelectedWeaponType".
    static void SetSelectedWeapon(WeaponType Selecttype);
    /// The number stored under "SelectedWeaponType"; 0 (Artillery) when absent.
    static std::int32_t GetSelectedWeapon();

    /// True when the item's unlock key ("{kind}_{Index}") holds exactly 1.
    static bool IsWeaponUnlocked(WeaponType type, std::int32_t Index);
    /// Stores 1 under the item's unlock key. Unlocks are permanent.
    static void UnlockWeapon(WeaponType type, std::int32_t Index);
};
