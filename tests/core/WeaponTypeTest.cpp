/*
 * Checks that each weapon and item kind keeps its number and its spelling. One table of number,
 * kind and name drives the weapon round trip through name, text, lookup by name and validity,
 * while separate cases try numbers outside the table and names that nearly match. Item kinds are
 * checked by their position in a local list.
 */
#include "core/WeaponType.h"

#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/ItemType.h"

namespace {

struct Kind {
    int number;
    WeaponType type;
    const char* name;
};

// The kinds as stored and as written into keys, letter for letter.
constexpr Kind kKinds[] = {
    {0, WeaponType::Artillery, "Artillery"}, {1, WeaponType::Ciggrates, "Ciggrates"},
    {2, WeaponType::Garnade, "Garnade"},     {3, WeaponType::HandGun, "HandGun"},
    {4, WeaponType::Lighters, "Lighters"},   {5, WeaponType::LightSaber, "LightSaber"},
    {6, WeaponType::Pipes, "Pipes"},         {7, WeaponType::Rifles, "Rifles"},
    {8, WeaponType::SciGun, "SciGun"},       {9, WeaponType::Sniper, "Sniper"},
    {10, WeaponType::Taser, "Taser"},        {11, WeaponType::TimeBomb, "TimeBomb"},
    {12, WeaponType::Trimmer, "Trimmer"},    {13, WeaponType::Vapes, "Vapes"},
};
// A kind added to the count without a row here stops the build, so the loop over the table can't
// silently skip it.
static_assert(std::size(kKinds) == kWeaponTypeCount);

TEST(WeaponType, NumbersAndNamesAreFixed) {
    for (const Kind& kind : kKinds) {
        EXPECT_EQ(static_cast<int>(kind.type), kind.number) << kind.name;
        EXPECT_STREQ(WeaponTypeName(kind.type), kind.name);
        EXPECT_EQ(WeaponTypeText(kind.type), kind.name);
        EXPECT_EQ(WeaponTypeFromName(kind.name), kind.type);
        EXPECT_TRUE(IsValidWeaponType(kind.number));
    }
}

TEST(WeaponType, NumbersOutsideTheKindsAreNoName) {
    // -1 and 14 sit right beside the range 0 to 13, so an off-by-one in either bound shows.
    for (int number : {-1, 14, 1000}) {
        EXPECT_FALSE(IsValidWeaponType(number));
        EXPECT_STREQ(WeaponTypeName(static_cast<WeaponType>(number)), "");
        // Unlike the name, the text falls back to digits: 14 gives "14" here and "" above.
        EXPECT_EQ(WeaponTypeText(static_cast<WeaponType>(number)), std::to_string(number));
    }
}

TEST(WeaponType, NamesMatchExactly) {
    // "3" is HandGun's number, yet the lookup accepts only names.
    for (const char* name : {"handgun", "HANDGUN", "HandGun ", "Cigarettes", "Grenade", "", "3"}) {
        EXPECT_EQ(WeaponTypeFromName(name), std::nullopt) << name;
    }
}

TEST(ItemType, NumbersAndNamesAreFixed) {
    const std::pair<ItemType, const char*> labels[] = {
        {ItemType::Bomb, "Bomb"},           {ItemType::TimeBomb, "TimeBomb"},
        {ItemType::Cigarette, "Cigarette"}, {ItemType::Cigar, "Cigar"},
        {ItemType::Pipe, "Pipe"},           {ItemType::Lighter, "Lighter"},
        {ItemType::Vape, "Vape"},
    };
    static_assert(std::size(labels) == kItemTypeCount);
    for (int i = 0; i < kItemTypeCount; ++i) {
        // The row's position is the expected number, so row order matters: TimeBomb is 1 here but
        // 11 among the weapons.
        EXPECT_EQ(static_cast<int>(labels[i].first), i);
        EXPECT_STREQ(ItemTypeName(labels[i].first), labels[i].second);
    }
    EXPECT_STREQ(ItemTypeName(static_cast<ItemType>(7)), "");
}

}  // namespace
