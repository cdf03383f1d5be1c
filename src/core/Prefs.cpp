/*
 * Pairs each setting with its key and its default, and leaves the reading and writing to
 * StoredSettings and PlayerPrefs. Unlock flags default to false and toggles to true, so with
 * nothing stored every item and background reads as locked while sound, flashlight and haptics are
 * on. Nothing is cached here.
 */
#include "core/Prefs.h"

#include "core/StoredSettings.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

bool Prefs::IsWeaponUnlocked(WeaponType gunType, std::int32_t gunID) {
    return StoredSettings::ReadFlag(StoredSettings::UnlockKey(gunType, gunID), false);
}

void Prefs::UnlockGun(WeaponType gunType, std::int32_t gunID) {
    StoredSettings::WriteFlag(StoredSettings::UnlockKey(gunType, gunID), true);
}

std::int32_t Prefs::CurrentBGIndex() {
    return PlayerPrefs::GetInt(StoredSettings::kBGIndex, 0);
}

// Stored as given, with no check of its range or of whether that background is unlocked.
void Prefs::CurrentBGIndex(std::int32_t value) {
    PlayerPrefs::SetInt(StoredSettings::kBGIndex, value);
}

bool Prefs::IsBGUnlocked(std::int32_t index) {
    return StoredSettings::ReadFlag(StoredSettings::BackGroundKey(index), false);
}

// Leaves the current background index alone; selecting is a separate call.
void Prefs::UnlockBG(std::int32_t index) {
    StoredSettings::WriteFlag(StoredSettings::BackGroundKey(index), true);
}

bool Prefs::SoundsToggle() {
    return StoredSettings::ReadFlag(StoredSettings::kSoundToggle, true);
}

void Prefs::SoundsToggle(bool value) {
    StoredSettings::WriteFlag(StoredSettings::kSoundToggle, value);
}

bool Prefs::FlashLightToggle() {
    return StoredSettings::ReadFlag(StoredSettings::kFlashLightToggle, true);
}

void Prefs::FlashLightToggle(bool value) {
    StoredSettings::WriteFlag(StoredSettings::kFlashLightToggle, value);
}

bool Prefs::HapticsToggle() {
    return StoredSettings::ReadFlag(StoredSettings::kHapticsToggle, true);
}

void Prefs::HapticsToggle(bool value) {
    StoredSettings::WriteFlag(StoredSettings::kHapticsToggle, value);
}
