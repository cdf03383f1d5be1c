/*
 * Checks the saved settings through two static front ends, PrefManager and Prefs, which share one
 * key-value store. Each test points PlayerPrefs at an in-memory store, calls a front end and then
 * compares the whole store with the expected map, so a stray or misspelt key fails as surely as a
 * wrong value. Other tests plant raw numbers in the store and read them back through the front
 * ends. The key spellings matter because values saved under one name are not found under another.
 */
#include "core/Prefs.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/PrefManager.h"
#include "engine/MemorySettingsStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"

namespace {

using Stored = std::map<std::string, std::int32_t>;

// Every test starts from a fresh install: an empty store, checked key by key.
class PrefsTest : public ::testing::Test {
protected:
    // Order matters: prefs_ is given the store and the trace, so both are declared first, which
    // builds them earlier and destroys them later.
    engine::MemorySettingsStore store_;
    engine::Trace trace_;
    engine::ScopedPlayerPrefs prefs_{store_, &trace_};
};

// With no key present, unlocks read as false but the three toggles read as true, so a missing
// toggle is not the same as a stored 0.
TEST_F(PrefsTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(PrefManager::GetSelectedWeapon(), 0);  // Artillery
    EXPECT_FALSE(PrefManager::IsWeaponUnlocked(WeaponType::HandGun, 0));
    EXPECT_FALSE(Prefs::IsWeaponUnlocked(WeaponType::HandGun, 0));
    EXPECT_EQ(Prefs::CurrentBGIndex(), 0);
    EXPECT_FALSE(Prefs::IsBGUnlocked(0));
    EXPECT_TRUE(Prefs::SoundsToggle());
    EXPECT_TRUE(Prefs::FlashLightToggle());
    EXPECT_TRUE(Prefs::HapticsToggle());
    // Reading writes nothing.
    EXPECT_TRUE(store_.Values().empty());
    EXPECT_EQ(trace_.Count("setting.write"), 0u);
}

TEST_F(PrefsTest, TheSelectedKindIsStoredAsItsNumber) {
    // Each pass overwrites the same key, so the map holds a single entry however many kinds have
    // been selected.
    for (int number = 0; number < kWeaponTypeCount; ++number) {
        PrefManager::SetSelectedWeapon(static_cast<WeaponType>(number));
        EXPECT_EQ(store_.Values(), (Stored{{"SelectedWeaponType", number}}));
        EXPECT_EQ(PrefManager::GetSelectedWeapon(), number);
    }
    // Bypasses PrefManager, so a selection cached there instead of read from the store would show
    // up as the old number.
    store_.Set("SelectedWeaponType", 11);  // written elsewhere: seen at the next read
    EXPECT_EQ(PrefManager::GetSelectedWeapon(), 11);
}

TEST_F(PrefsTest, AnUnlockThroughPrefManagerIsSeenByPrefs) {
    PrefManager::UnlockWeapon(WeaponType::Ciggrates, 2);
    EXPECT_EQ(store_.Values(), (Stored{{"Ciggrates_2", 1}}));
    EXPECT_TRUE(Prefs::IsWeaponUnlocked(WeaponType::Ciggrates, 2));
    EXPECT_TRUE(PrefManager::IsWeaponUnlocked(WeaponType::Ciggrates, 2));
    // Only that item.
    EXPECT_FALSE(Prefs::IsWeaponUnlocked(WeaponType::Ciggrates, 1));
    EXPECT_FALSE(Prefs::IsWeaponUnlocked(WeaponType::Ciggrates, 3));
    // Same index, other kind: the kind is part of the key, so the two do not share an unlock.
    EXPECT_FALSE(Prefs::IsWeaponUnlocked(WeaponType::Garnade, 2));
}

TEST_F(PrefsTest, AnUnlockThroughPrefsIsSeenByPrefManager) {
    Prefs::UnlockGun(WeaponType::Taser, 1);
    EXPECT_EQ(store_.Values(), (Stored{{"Taser_1", 1}}));
    EXPECT_TRUE(PrefManager::IsWeaponUnlocked(WeaponType::Taser, 1));
}

TEST_F(PrefsTest, TheIndexIsDecimalWithoutLeadingZeros) {
    Prefs::UnlockGun(WeaponType::LightSaber, 10);
    EXPECT_EQ(store_.Values(), (Stored{{"LightSaber_10", 1}}));
    EXPECT_TRUE(Prefs::IsWeaponUnlocked(WeaponType::LightSaber, 10));
    // Index 1 is the first digit of 10, so this would fail if keys were matched by prefix.
    EXPECT_FALSE(Prefs::IsWeaponUnlocked(WeaponType::LightSaber, 1));
}

TEST_F(PrefsTest, EveryKindWritesItsExactNameIntoItsKey) {
    // The names are written out rather than derived, since they are the saved format: renaming a
    // kind would orphan the unlocks already stored under its old name. Spellings such as Ciggrates
    // and Garnade must therefore stay as they are.
    const std::pair<WeaponType, const char*> keys[] = {
        {WeaponType::Artillery, "Artillery_3"}, {WeaponType::Ciggrates, "Ciggrates_3"},
        {WeaponType::Garnade, "Garnade_3"},     {WeaponType::HandGun, "HandGun_3"},
        {WeaponType::Lighters, "Lighters_3"},   {WeaponType::LightSaber, "LightSaber_3"},
        {WeaponType::Pipes, "Pipes_3"},         {WeaponType::Rifles, "Rifles_3"},
        {WeaponType::SciGun, "SciGun_3"},       {WeaponType::Sniper, "Sniper_3"},
        {WeaponType::Taser, "Taser_3"},         {WeaponType::TimeBomb, "TimeBomb_3"},
        {WeaponType::Trimmer, "Trimmer_3"},     {WeaponType::Vapes, "Vapes_3"},
    };
    // Adding a kind without a row here stops the build.
    static_assert(std::size(keys) == kWeaponTypeCount);
    for (const auto& [type, key] : keys) {
        // Each front end gets a store of its own for every kind, so the map must hold exactly one
        // key. The inner scope directs PlayerPrefs to that store in place of the fixture's for as
        // long as the block lasts.
        engine::MemorySettingsStore viaPrefManager;
        {
            engine::ScopedPlayerPrefs scope(viaPrefManager);
            PrefManager::UnlockWeapon(type, 3);
        }
        EXPECT_EQ(viaPrefManager.Values(), (Stored{{key, 1}})) << key;

        engine::MemorySettingsStore viaPrefs;
        {
            engine::ScopedPlayerPrefs scope(viaPrefs);
            Prefs::UnlockGun(type, 3);
            // Written through Prefs and read through PrefManager, which works only if both build
            // the same key.
            EXPECT_TRUE(PrefManager::IsWeaponUnlocked(type, 3)) << key;
        }
        EXPECT_EQ(viaPrefs.Values(), (Stored{{key, 1}})) << key;
    }
}

TEST_F(PrefsTest, AFlagIsTrueOnlyForExactlyOne) {
    // These cover nonzero, zero, negative and both extremes, so neither a test for nonzero nor one
    // for positive would pass. For the toggles, any stored number other than 1 also overrides
    // their default of true.
    for (std::int32_t value : {2, 0, -1, std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()}) {
        store_.Set("SoundToggle", value);
        store_.Set("FlashLightToggle", value);
        store_.Set("HapticsToggle", value);
        store_.Set("HandGun_0", value);
        store_.Set("BackGround_1", value);
        EXPECT_FALSE(Prefs::SoundsToggle()) << value;
        EXPECT_FALSE(Prefs::FlashLightToggle()) << value;
        EXPECT_FALSE(Prefs::HapticsToggle()) << value;
        EXPECT_FALSE(Prefs::IsWeaponUnlocked(WeaponType::HandGun, 0)) << value;
        EXPECT_FALSE(PrefManager::IsWeaponUnlocked(WeaponType::HandGun, 0)) << value;
        EXPECT_FALSE(Prefs::IsBGUnlocked(1)) << value;
    }
    store_.Set("SoundToggle", 1);
    store_.Set("HandGun_0", 1);
    store_.Set("BackGround_1", 1);
    EXPECT_TRUE(Prefs::SoundsToggle());
    EXPECT_TRUE(Prefs::IsWeaponUnlocked(WeaponType::HandGun, 0));
    EXPECT_TRUE(Prefs::IsBGUnlocked(1));
}

// The same name serves both ways: without an argument it reads, with a bool it writes 1 or 0.
TEST_F(PrefsTest, SoundsToggleIsStoredUnderSoundToggle) {
    Prefs::SoundsToggle(false);
    EXPECT_EQ(store_.Values(), (Stored{{"SoundToggle", 0}}));  // no "s" after Sound
    EXPECT_FALSE(Prefs::SoundsToggle());
    Prefs::SoundsToggle(true);
    EXPECT_EQ(store_.Values(), (Stored{{"SoundToggle", 1}}));
    EXPECT_TRUE(Prefs::SoundsToggle());
}

TEST_F(PrefsTest, EachToggleHasItsOwnKey) {
    // The field types pick the overload: the same function name in a row resolves to the reader
    // for get and to the writer for set.
    struct Toggle {
        const char* key;
        bool (*get)();
        void (*set)(bool);
    };
    const Toggle toggles[] = {
        {"SoundToggle", &Prefs::SoundsToggle, &Prefs::SoundsToggle},
        {"FlashLightToggle", &Prefs::FlashLightToggle, &Prefs::FlashLightToggle},
        {"HapticsToggle", &Prefs::HapticsToggle, &Prefs::HapticsToggle},
    };
    for (const Toggle& toggle : toggles) {
        // A new store per toggle makes the first read a default and leaves just that toggle's key
        // in the map.
        engine::MemorySettingsStore store;
        engine::ScopedPlayerPrefs scope(store);
        EXPECT_TRUE(toggle.get()) << toggle.key;
        toggle.set(false);
        EXPECT_EQ(store.Values(), (Stored{{toggle.key, 0}}));
        EXPECT_FALSE(toggle.get()) << toggle.key;
        toggle.set(true);
        EXPECT_EQ(store.Values(), (Stored{{toggle.key, 1}}));
        EXPECT_TRUE(toggle.get()) << toggle.key;
    }
}

// An unlock sets the flag to 1 and does not count up; a stored 2 would read as locked again.
TEST_F(PrefsTest, UnlockingTwiceLeavesOne) {
    PrefManager::UnlockWeapon(WeaponType::HandGun, 0);
    Prefs::UnlockGun(WeaponType::HandGun, 0);
    PrefManager::UnlockWeapon(WeaponType::HandGun, 0);
    EXPECT_EQ(store_.Values(), (Stored{{"HandGun_0", 1}}));
    EXPECT_TRUE(Prefs::IsWeaponUnlocked(WeaponType::HandGun, 0));
}

TEST_F(PrefsTest, BackgroundsUseBGIndexAndBackGroundKeys) {
    // The chosen background and the unlocks are separate entries: choosing 4 writes only BGIndex,
    // and the unlock of 4 needs its own call.
    Prefs::CurrentBGIndex(4);
    Prefs::UnlockBG(4);
    Prefs::UnlockBG(12);
    EXPECT_EQ(store_.Values(), (Stored{{"BGIndex", 4}, {"BackGround_4", 1}, {"BackGround_12", 1}}));
    EXPECT_EQ(Prefs::CurrentBGIndex(), 4);
    EXPECT_TRUE(Prefs::IsBGUnlocked(4));
    EXPECT_TRUE(Prefs::IsBGUnlocked(12));
    // Neither 12, which begins with the same digit, nor the chosen index may unlock these.
    EXPECT_FALSE(Prefs::IsBGUnlocked(1));
    EXPECT_FALSE(Prefs::IsBGUnlocked(0));
}

TEST_F(PrefsTest, EveryWriteIsTraced) {
    PrefManager::UnlockWeapon(WeaponType::Ciggrates, 2);
    Prefs::SoundsToggle(false);
    PrefManager::SetSelectedWeapon(WeaponType::Vapes);
    const auto writes = trace_.Named("setting.write");
    // One entry per write, in call order, whichever front end made it.
    ASSERT_EQ(writes.size(), 3u);
    // The comparison covers the whole object, so an extra field would fail. Flags are traced as
    // the numbers 1 and 0, because a JSON boolean does not equal a number.
    EXPECT_EQ(writes[0].data, nlohmann::json({{"key", "Ciggrates_2"}, {"value", 1}}));
    EXPECT_EQ(writes[1].data, nlohmann::json({{"key", "SoundToggle"}, {"value", 0}}));
    // Vapes is the last of the 14 kinds, counted from 0, hence 13.
    EXPECT_EQ(writes[2].data, nlohmann::json({{"key", "SelectedWeaponType"}, {"value", 13}}));
}

}  // namespace
