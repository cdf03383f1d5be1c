/*
 * Converts item kinds between number and name through one table whose positions are the
 * enumerators' numbers. Lookups by number are range-checked first, and the two name functions
 * differ only in what they return for a number out of range.
 */
#include "core/WeaponType.h"

#include <array>

namespace {

// In enumerator order: index = number.
constexpr std::array<const char*, kWeaponTypeCount> kNames = {
    "Artillery", "Ciggrates", "Garnade", "HandGun", "Lighters", "LightSaber", "Pipes",
    "Rifles",    "SciGun",    "Sniper",  "Taser",   "TimeBomb", "Trimmer",    "Vapes",
};
// Checks 13 == 14 - 1, so a kind appended without raising the count fails to compile; swapped
// names would still pass.
static_assert(static_cast<int>(WeaponType::Vapes) == kWeaponTypeCount - 1);

}  // namespace

bool IsValidWeaponType(std::int32_t number) {
    return number >= 0 && number < kWeaponTypeCount;
}

const char* WeaponTypeName(WeaponType type) {
    const auto number = static_cast<std::int32_t>(type);
    return IsValidWeaponType(number) ? kNames[static_cast<std::size_t>(number)] : "";
}

std::string WeaponTypeText(WeaponType type) {
    const auto number = static_cast<std::int32_t>(type);
    return IsValidWeaponType(number) ? std::string(kNames[static_cast<std::size_t>(number)])
                                     : std::to_string(number);
}

std::optional<WeaponType> WeaponTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            return static_cast<WeaponType>(i);
        }
    }
    return std::nullopt;
}
