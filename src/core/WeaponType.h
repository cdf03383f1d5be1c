#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FieldTypes.h"

/// The fourteen item kinds. The numbers are stored ("SelectedWeaponType") and index per-kind
/// tables; the names are written into stored keys and ad placements. Both are fixed.
enum class WeaponType : std::int32_t {
    Artillery = 0,
    Ciggrates,
    Garnade,
    HandGun,
    Lighters,
    LightSaber,
    Pipes,
    Rifles,
    SciGun,
    Sniper,
    Taser,
    TimeBomb,
    Trimmer,
    Vapes,
};

constexpr int kWeaponTypeCount = 14;

/// Whether `number` is one of the kinds, 0 to 13.
bool IsValidWeaponType(std::int32_t number);

/// The enumerator name, letter for letter ("HandGun", "Ciggrates"); "" for a number that is
/// no kind, so a bad value never passes for a real name.
const char* WeaponTypeName(WeaponType type);

/// The kind as formatted into texts (stored keys, placements): its name, or for a number that
/// is no kind its decimal number.
std::string WeaponTypeText(WeaponType type);

/// The kind with exactly this name (case-sensitive), if any.
std::optional<WeaponType> WeaponTypeFromName(std::string_view name);

/// Content files name kinds by their names.
template <>
struct engine::EnumNames<WeaponType> {
    static constexpr bool kHasNames = true;
    static const char* Name(WeaponType type) { return WeaponTypeName(type); }
    static std::optional<WeaponType> FromName(std::string_view name) {
        return WeaponTypeFromName(name);
    }
};
