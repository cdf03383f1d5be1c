#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ShippedMenus.h"
#include "core/PrefManager.h"
#include "core/Prefs.h"
#include "support/LoadingPanelWait.h"

namespace {

/// A locked item's unlock button pressed, and its screen gone while its rewarded ad plays.
struct GoneUnderTheAd {
    const char* name;
    /// From the start of the game: presses the locked button and makes its screen go while the
    /// ad is up, as the player or the game does it.
    std::function<void(ShippedMenus&)> press;
    /// The stored unlock the ad pays for.
    const char* key;
    std::function<bool()> unlocked;
};

void PrintTo(const GoneUnderTheAd& row, std::ostream* out) {
    *out << row.name;
}

/// The gameplay screen with the free light saber in hand, past its loading panel.
void ToSabers(ShippedMenus& run) {
    run.UntilAdsReady();
    engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(WeaponType::LightSaber));
    MS_GameManger::GunId = 0;
    run.world().LoadScene(2);
    WaitOutTheLoadingPanel(run.world());
}

const GoneUnderTheAd kRows[] = {
    {"AnItemCardAfterAFreePick",
     [](ShippedMenus& run) {
         run.ToMainMenu();
         run.PickKind(WeaponType::HandGun);
         // The free pistol first: its gameplay scene loads 2.7 s later, under the ad the locked
         // revolver's card brings up.
         run.TapOn(ShippedMenus::ItemCard(WeaponType::HandGun, 0));
         run.TapOn(ShippedMenus::ItemCard(WeaponType::HandGun, 1));
         ASSERT_TRUE(run.AdOnScreen());
         run.Seconds(3);
         ASSERT_EQ(run.world().activeSceneIndex(), 2) << "the pick's scene came under the ad";
     },
     "HandGun_1", [] { return PrefManager::IsWeaponUnlocked(WeaponType::HandGun, 1); }},
    {"ALightSaberOfTheRack",
     [](ShippedMenus& run) {
         ToSabers(run);
         run.TapOn("Canvas/Gameplay/Sabers/Saber2");
         ASSERT_TRUE(run.AdOnScreen());
         run.world().LoadScene("WeaponsSelection");
         run.Frames(2);
     },
     "LightSaber_2", [] { return Prefs::IsWeaponUnlocked(WeaponType::LightSaber, 2); }},
    {"ABackground",
     [](ShippedMenus& run) {
         ToSabers(run);
         run.TapOn("Canvas/Gameplay/Backgrounds");
         run.Seconds(1);
         run.TapOn("Canvas/BGPanel/Body/Choices/BG4");
         ASSERT_TRUE(run.AdOnScreen());
         run.world().LoadScene("WeaponsSelection");
         run.Frames(2);
     },
     "BackGround_4", [] { return Prefs::IsBGUnlocked(4); }},
};

class RewardKept : public ::testing::TestWithParam<GoneUnderTheAd> {};

TEST_P(RewardKept, AnAdWatchedToItsEndStoresTheUnlockThoughItsButtonHasGone) {
    ShippedMenus run;
    GetParam().press(run);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_FALSE(GetParam().unlocked());
    run.WatchAd();
    run.Frames(2);
    EXPECT_EQ(run.Writes(GetParam().key).size(), 1u);
    EXPECT_TRUE(GetParam().unlocked());
}

TEST_P(RewardKept, AnAdClosedEarlyStoresNothing) {
    ShippedMenus run;
    GetParam().press(run);
    if (HasFatalFailure()) {
        return;
    }
    run.Seconds(3);
    run.CloseAd();
    run.Seconds(1);
    EXPECT_TRUE(run.Writes(GetParam().key).empty());
    EXPECT_FALSE(GetParam().unlocked());
}

INSTANTIATE_TEST_SUITE_P(Shipped, RewardKept, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
