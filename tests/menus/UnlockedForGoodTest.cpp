/*
 * Checks that backgrounds and light sabers chosen or unlocked on the gameplay screen outlast the
 * run they were won in. Each test plays a first run inside a block of its own, whose end destroys
 * that run, and then starts a second on the same settings file. Run() brings both to the same
 * starting point and clears the trace, so the ads, writes and toasts a test counts are those of
 * its own taps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "ShippedMenus.h"
#include "engine/Image.h"
#include "menus/BGSelectionButtonHandler.h"
#include "menus/LightSaberSelectionButtonHandler.h"
#include "menus/RewardedUnlock.h"
#include "support/LoadingPanelWait.h"

// Backgrounds and light sabers chosen and unlocked on the gameplay screen, over two runs of the
// game on one settings file.

namespace {

// Path prefixes that an index completes: Background(4) is "Canvas/BGPanel/Body/Choices/BG4".
constexpr const char* kChooser = "Canvas/BGPanel/Body/Choices/BG";
constexpr const char* kRack = "Canvas/Gameplay/Sabers/Saber";

// Owns the folder of the settings file but not the runs, which are locals of the test bodies and
// so are gone before the destructor removes the folder. The random numbers in its name keep tests
// running side by side out of each other's settings.
class UnlockedForGood : public ::testing::Test {
protected:
    UnlockedForGood() {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-kept-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    ~UnlockedForGood() override { std::filesystem::remove_all(dir_); }

    /// A run of the game on the settings file, on the gameplay screen with a light saber, past
    /// its loading panel and with the ads started.
    std::unique_ptr<ShippedMenus> Run(int saber = 0) {
        auto run = std::make_unique<ShippedMenus>(dir_ / "settings.db");
        run->UntilAdsReady();
        // The item type and the saber are set before the scene loads, so its objects find them
        // when they wake.
        engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(WeaponType::LightSaber));
        MS_GameManger::GunId = saber;
        run->world().LoadScene(2);
        WaitOutTheLoadingPanel(run->world());
        // A later launch opens with an app-open ad, which takes every touch until it is
        // closed, as the player closes it.
        if (run->AdOnScreen()) {
            run->CloseAd();
        }
        // Drops the events of the start-up and of the app-open ad, which would otherwise mix with
        // the test's own.
        run->world().trace().Clear();
        return run;
    }
    static std::string Background(int i) { return kChooser + std::to_string(i); }
    static std::string Saber(int i) { return kRack + std::to_string(i); }
    static std::string Shown(ShippedMenus& run) {
        const auto& sprite = run.Part<engine::Image>("Canvas/Background").sprite;
        return sprite ? sprite->path() : "";
    }

    std::filesystem::path dir_;
};

}  // namespace

TEST_F(UnlockedForGood, ABackgroundChosenOrUnlockedIsTheOneTheNextRunShows) {
    {
        auto run = Run();
        EXPECT_EQ(Shown(*run), "art/backgrounds/bg0.json");
        run->TapOn("Canvas/Gameplay/Backgrounds");
        run->Seconds(1);
        run->TapOn(Background(1));
        run->Seconds(1);
        EXPECT_EQ(Shown(*run), "art/backgrounds/bg1.json") << "a free one is chosen at once";

        run->TapOn("Canvas/Gameplay/Backgrounds");
        run->Seconds(1);
        run->TapOn(Background(4));
        EXPECT_EQ(run->Placements("ads.rewarded"), std::vector<std::string>{"UnlockLightSaberBG"});
        // Three seconds and then a close is an ad broken off; WatchAd() below is one seen to its
        // end.
        run->Seconds(3);
        run->CloseAd();
        run->Seconds(1);
        EXPECT_EQ(run->Toasts(), std::vector<std::string>{RewardedUnlock::kAdNotFinished});
        EXPECT_TRUE(run->Writes("BackGround_4").empty()) << "an ad closed early unlocks nothing";
        EXPECT_EQ(Shown(*run), "art/backgrounds/bg1.json");
        run->Seconds(2);  // the next rewarded ad loads

        // The chooser is still open after the unfinished ad, so no tap on "Backgrounds" comes
        // first, unlike after the choice of background 1.
        run->TapOn(Background(5));
        run->WatchAd();
        EXPECT_EQ(run->Writes("BackGround_5").size(), 1u);
        EXPECT_EQ(Shown(*run), "art/backgrounds/bg5.json");
    }
    auto run = Run();
    EXPECT_EQ(Shown(*run), "art/backgrounds/bg5.json") << "the last one chosen";
    run->TapOn("Canvas/Gameplay/Backgrounds");
    run->Seconds(1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto& button = run->Part<BGSelectionButtonHandler>(Background(i));
        // 0 and 1 are free and 5 was unlocked in the first run. 4 must still be locked, as its ad
        // was closed early.
        EXPECT_EQ(button.isUnlocked, i <= 1 || i == 5);
        EXPECT_EQ(run->Shown(Background(i) + "/Badge"), !button.isUnlocked);
        // Green marks the background in use: 5 is green, while 1, chosen earlier in the first run,
        // is back to white.
        EXPECT_EQ(run->Part<engine::Image>(Background(i) + "/Outline").color,
                  (i == 5 ? engine::Color{0, 1, 0, 1} : engine::Color::White()));
    }
    run->TapOn(Background(5));
    EXPECT_TRUE(run->Placements("ads.rewarded").empty()) << "nothing is unlocked twice";
}

TEST_F(UnlockedForGood, ALightSaberUnlockedOnItsButtonStaysUnlockedAndItsButtonTakesItInHand) {
    {
        auto run = Run(0);
        EXPECT_TRUE(run->Shown(Saber(1) + "/Badge"));
        EXPECT_FALSE(run->Shown(Saber(0) + "/Badge")) << "the free one";
        run->TapOn(Saber(2));
        EXPECT_EQ(run->Placements("ads.rewarded"), std::vector<std::string>{"UnlockGun"});
        run->WatchAd();
        EXPECT_EQ(run->Writes("LightSaber_2").size(), 1u);
        EXPECT_FALSE(run->Shown(Saber(2) + "/Badge"));
        EXPECT_EQ(ShippedMenus::ItemInHand(), "Jedi Blue") << "unlocking takes nothing in hand";
        // The saber in hand ran out during the ad: its recharge panel comes first.
        run->Seconds(1);
        ASSERT_FALSE(MS_GameManger::GameMode);
        run->TapOn("Canvas/ReloadPanel/Body/Reload");
        run->Seconds(1);
        ASSERT_TRUE(MS_GameManger::GameMode);
        // The same button as before, but the saber is now unlocked, so the tap takes it in hand
        // instead of asking for an ad.
        run->TapOn(Saber(2));
        run->Frames(2);
        EXPECT_EQ(ShippedMenus::ItemInHand(), "Emerald");
        EXPECT_EQ(MS_GameManger::GunId, 2);
    }
    // Run(0) puts GunId, left at 2 by the first run, back to 0, so the "Emerald" at the end comes
    // from the tap below and not from a leftover value.
    auto run = Run(0);
    EXPECT_FALSE(run->Shown(Saber(2) + "/Badge")) << "the stored unlock, in a new run";
    EXPECT_TRUE(run->Part<LightSaberSelectionButtonHandler>(Saber(2)).isUnlocked);
    EXPECT_TRUE(run->Shown(Saber(3) + "/Badge"));
    run->TapOn(Saber(2));
    run->Frames(2);
    EXPECT_TRUE(run->Placements("ads.rewarded").empty());
    EXPECT_EQ(ShippedMenus::ItemInHand(), "Emerald");
    // And the item selection, which shares the key, shows it unlocked too.
    run->world().LoadScene("WeaponsSelection");
    run->Seconds(3);
    EXPECT_FALSE(run->Shown(ShippedMenus::ItemCard(WeaponType::LightSaber, 2) + "/Locked"));
    // Saber 3 was never unlocked: its lock shows that the item selection does not simply open
    // every card.
    EXPECT_TRUE(run->Shown(ShippedMenus::ItemCard(WeaponType::LightSaber, 3) + "/Locked"));
}
