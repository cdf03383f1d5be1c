/*
 * Builds the composite keys and maps booleans to stored integers, so callers share one format.
 */
#include "core/StoredSettings.h"

#include "engine/PlayerPrefs.h"

namespace StoredSettings {

std::string UnlockKey(WeaponType type, std::int32_t index) {
    return WeaponTypeText(type) + "_" + std::to_string(index);
}

std::string BackGroundKey(std::int32_t index) {
    return "BackGround_" + std::to_string(index);
}

// With absentValue true, a missing key becomes 1 and reads true, while a stored 2 reads false.
bool ReadFlag(const std::string& key, bool absentValue) {
    return engine::PlayerPrefs::GetInt(key, absentValue ? 1 : 0) == 1;
}

void WriteFlag(const std::string& key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace StoredSettings
