#pragma once

#include <cstdint>
#include <string>

#include "core/WeaponType.h"

/// The keys and the flag rule of the core stored settings, shared by PrefManager and
/// Prefs so both read and write the very same keys.
namespace StoredSettings {

inline constexpr const char* kSelectedWeaponType = "SelectedWeaponType";
inline constexpr const char* kBGIndex = "BGIndex";
// No "s" between Sound and Toggle, unlike the property SoundsToggle.
inline constexpr const char* kSoundToggle = "SoundToggle";
inline constexpr const char* kFlashLightToggle = "FlashLightToggle";
inline constexpr const char* kHapticsToggle = "HapticsToggle";

/// "{kind name}_{index}", the index in decimal without leading zeros: "LightSaber_10".
std::string UnlockKey(WeaponType type, std::int32_t index);
/// "BackGround_{index}": "BackGround_4".
std::string BackGroundKey(std::int32_t index);

/// True only when the stored value is exactly 1; an absent key reads as `absentValue`.
bool ReadFlag(const std::string& key, bool absentValue);
/// Stores 1 for true, 0 for false.
void WriteFlag(const std::string& key, bool value);

}  // namespace StoredSettings
