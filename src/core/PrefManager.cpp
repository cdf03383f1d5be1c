/*
 * Passes each call straight to the stored settings: the chosen kind as a plain integer, unlocks as
 * flags under a key built from kind and index.
 */
#include "core/PrefManager.h"

#include "core/StoredSettings.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

void PrefManager::SetSelectedWeapon(WeaponType Selecttype) {
    PlayerPrefs::SetInt(StoredSettings::kSelectedWeaponType, static_cast<std::int32_t>(Selecttype));
}

// The number comes back unchecked, so a caller must validate it before indexing with it.
std::int32_t PrefManager::GetSelectedWeapon() {
    return PlayerPrefs::GetInt(StoredSettings::kSelectedWeaponType, 0);
}

bool PrefManager::IsWeaponUnlocked(WeaponType type, std::int32_t Index) {
    return StoredSettings::ReadFlag(StoredSettings::UnlockKey(type, Index), false);
}

void PrefManager::UnlockWeapon(WeaponType type, std::int32_t Index) {
    StoredSettings::WriteFlag(StoredSettings::UnlockKey(type, Index), true);
}
