/*
 * Plays the item selection of the shipped menus by taps and game time, from picking a kind to
 * having the item in hand. The ItemSelection fixture runs the game and finds cards by kind and
 * index, and the trace of events tells which ads, sounds and stored settings followed each tap.
 * Expected card contents are read straight from the content files, not from the catalogue the
 * menus use. The last part runs the game twice on one settings file to check that an unlock lasts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ShippedMenus.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "menus/ItemCatalogue.h"
#include "menus/LoadingManager.h"
#include "menus/MS_SelectionButtonHandler.h"
#include "menus/RewardedUnlock.h"
#include "support/CaseNames.h"

namespace {

constexpr const char* kLoadingBar = "Canvas/LoadingBar";

/// The item selection reached from the main menu with one kind picked.
class ItemSelection : public ShippedMenus, public ::testing::Test {
protected:
    explicit ItemSelection(const std::filesystem::path& prefs = {}) : ShippedMenus(prefs) {}

    void OpenKind(WeaponType kind) {
        ToMainMenu();
        PickKind(kind);
        // Events from the way here are dropped, so the ads, sounds and writes a test counts come
        // from its own actions.
        world().trace().Clear();
    }
    MS_SelectionButtonHandler& Button(WeaponType kind, int index) {
        return Part<MS_SelectionButtonHandler>(ItemCard(kind, index));
    }
    bool Badge(WeaponType kind, int index) { return Shown(ItemCard(kind, index) + "/Locked"); }
};

/// The prefab files the gameplay scene's controller lists for a kind, in order.
std::vector<nlohmann::json> ListedPrefabs(WeaponType kind) {
    // Keeps the order of the controller's list, so position i here is compared with card i. A kind
    // whose list is absent gives an empty result, which the card test refuses before it compares
    // anything.
    const nlohmann::json scene = ShippedMenus::GameplayScene();
    std::vector<nlohmann::json> out;
    for (const auto& object : scene["objects"]) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] != "MS_GameManger") {
                continue;
            }
            for (const auto& path : component["fields"].value(ItemCatalogue::ControllerList(kind),
                                                              nlohmann::json::array())) {
                out.push_back(ShippedMenus::ContentFile(path.get<std::string>()));
            }
        }
    }
    return out;
}

}  // namespace

TEST_F(ItemSelection, ShowsItsLoadingBarThenTheStoredKindsPanelAndMovesTheBannerToTheTop) {
    ToMainMenu();
    TapOn(KindCard(WeaponType::Sniper));
    Seconds(0.4);
    ASSERT_EQ(world().activeSceneName(), "WeaponsSelection");
    // Times are measured from the moment the scene loaded, not from the tap, because the loading
    // bar's duration counts from there.
    const double opened = LoadedAt("WeaponsSelection");
    EXPECT_TRUE(Shown(kLoadingBar));
    EXPECT_FALSE(Shown("Canvas/Panels/Sniper"));
    // Stops one frame short of the bar's full time. The single frame run after this must both hide
    // the bar and open the panel, which pins the change to an exact frame.
    Until(opened + LoadingManager::kShowsFor - kFrame);
    EXPECT_TRUE(Shown(kLoadingBar));
    world().trace().Clear();
    Frames(1);
    EXPECT_FALSE(Shown(kLoadingBar));
    for (int number = 0; number < kWeaponTypeCount; ++number) {
        const auto kind = static_cast<WeaponType>(number);
        EXPECT_EQ(Shown(std::string("Canvas/Panels/") + WeaponTypeName(kind)),
                  kind == WeaponType::Sniper)
            << WeaponTypeName(kind);
    }
    // The trace was cleared just before that last frame, so the one banner move found here
    // happened together with the panel's opening.
    const auto positions = Named("ads.banner.position");
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].data["position"], "Top");
}

// ---- one card per item ----------------------------------------------------------------------

class KindList : public ItemSelection, public ::testing::WithParamInterface<WeaponType> {};

TEST_P(KindList, HasOneCardPerListedItemWithItsNameAndPictureAndBadgesTheLockedOnes) {
    const WeaponType kind = GetParam();
    OpenKind(kind);
    const std::vector<nlohmann::json> prefabs = ListedPrefabs(kind);
    ASSERT_FALSE(prefabs.empty());
    const engine::GameObject& items =
        Object(std::string("Canvas/Panels/") + WeaponTypeName(kind) + "/Items");
    // Comparing the child count catches surplus cards, which the loop over the listed prefabs
    // would never visit.
    EXPECT_EQ(items.transform().childCount(), static_cast<int>(prefabs.size()));
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        const int index = static_cast<int>(i);
        const nlohmann::json& root = prefabs[i]["root"];
        SCOPED_TRACE(root["name"].get<std::string>());
        EXPECT_EQ(Button(kind, index).index(), index);
        EXPECT_EQ(Part<engine::Text>(ItemCard(kind, index) + "/Title").text, root["name"]);
        const auto& picture = Part<engine::Image>(ItemCard(kind, index) + "/Picture").sprite;
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->path(), "art/menus/coming_soon.json") << "the item's own art";
        // The flag is read from the root's first component, so the item component has to come
        // first in a shipped prefab file. A file without the flag counts as locked.
        const bool free = root["components"][0]["fields"].value("unlockByDefault", false);
        EXPECT_EQ(Badge(kind, index), !free) << "the ad badge marks exactly the locked ones";
        const engine::Rect card =
            engine::RectTransform::ScreenRectOf(Object(ItemCard(kind, index)));
        EXPECT_GE(card.height, 250) << "a card a thumb can hit";
        EXPECT_GE(card.y, 0);
    }
}

// A kind added here needs a non-empty list in the gameplay scene, as the test asserts one. Its
// name becomes part of the test's name, so it has to be unique and made of characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(Shipped, KindList,
                         ::testing::Values(WeaponType::HandGun, WeaponType::Rifles,
                                           WeaponType::Sniper, WeaponType::SciGun,
                                           WeaponType::Artillery, WeaponType::LightSaber,
                                           WeaponType::Taser, WeaponType::Trimmer),
                         [](const auto& info) { return std::string(WeaponTypeName(info.param)); });

// ---- picking an item ------------------------------------------------------------------------

class FreeItemPicked : public ItemSelection, public ::testing::WithParamInterface<WeaponType> {};

TEST_P(FreeItemPicked, HandsItsIndexOverAsksForItsInterstitialAndPlaysItAfter2_7Seconds) {
    const WeaponType kind = GetParam();
    OpenKind(kind);
    const std::string title = Part<engine::Text>(ItemCard(kind, 0) + "/Title").text;
    // Any value but 0 would do: it proves that the press itself writes index 0 and that the check
    // does not pass on a leftover.
    MS_GameManger::GunId = 7;
    // The press is counted from the frame after the current time, and the delays below are
    // measured from it.
    const double pressed = Now() + kFrame;
    TapOn(ItemCard(kind, 0));
    EXPECT_EQ(MS_GameManger::GunId, 0);
    // Placement names count from 1 while indexes count from 0, so item 0 is asked for as
    // SelectingWeapon_1.
    EXPECT_EQ(
        Placements("ads.interstitial"),
        std::vector<std::string>{std::string("SelectingWeapon_1_From_") + WeaponTypeName(kind)});
    EXPECT_TRUE(Placements("ads.rewarded").empty());
    Until(pressed + 0.2 - kFrame);
    EXPECT_FALSE(Shown(kLoadingBar));
    Frames(1);
    EXPECT_TRUE(Shown(kLoadingBar)) << "the loading bar 0.2 s after the press";
    // Together with the 0.2 s already passed this reaches 2.8 s, just beyond the 2.7 s at which
    // gameplay loads. The exact moment is then taken from the recorded load time, so the extra 0.1
    // s does not matter.
    Seconds(2.6);
    EXPECT_NEAR(LoadedAt("Gameplay") - pressed, 0.2 + 2.5, 1e-6);
    MS_GameManger* controller = MS_GameManger::Instance.Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->currentItem(), nullptr);
    EXPECT_EQ(controller->curWeapon(), kind);
    EXPECT_EQ(controller->currentItem()->gameObject().name(), title) << "the item on the card";
}

INSTANTIATE_TEST_SUITE_P(Shipped, FreeItemPicked,
                         ::testing::Values(WeaponType::HandGun, WeaponType::Rifles,
                                           WeaponType::Sniper, WeaponType::SciGun,
                                           WeaponType::Artillery, WeaponType::LightSaber,
                                           WeaponType::Taser, WeaponType::Trimmer),
                         [](const auto& info) { return std::string(WeaponTypeName(info.param)); });

TEST_F(ItemSelection, LightSabersAndSciFiGunsSoundTwice0_3sApartAsTheirListShowsOthersNot) {
    for (WeaponType kind : {WeaponType::LightSaber, WeaponType::SciGun, WeaponType::Rifles}) {
        SCOPED_TRACE(WeaponTypeName(kind));
        // Storing the kind and loading the scene directly leaves out the main menu, so three kinds
        // can be tried in one run.
        engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(kind));
        world().LoadScene("WeaponsSelection");
        Until(Now() + LoadingManager::kShowsFor);
        world().trace().Clear();
        // Half a second is long enough to hold both the first sounds and the repeat 0.3 s later.
        Seconds(0.5);
        std::vector<double> clicks;
        for (const auto& e : Named("sound.play")) {
            if (e.data["clip"] == "click") {
                clicks.push_back(e.time);
            }
        }
        if (kind == WeaponType::Rifles) {
            EXPECT_TRUE(clicks.empty());
            continue;
        }
        // Every card of the list sounds, on the list's first frame and 0.3 s later.
        const auto cards = static_cast<std::size_t>(SpriteManager::Catalogue().Items(kind).size());
        // Two clicks for each card: a list of 3 items would give 6. The first and last clicks then
        // belong to different rounds, so their distance is the 0.3 s between the rounds.
        ASSERT_EQ(clicks.size(), 2 * cards);
        EXPECT_NEAR(clicks.back() - clicks.front(), 0.3, 1e-6);
    }
}

TEST_F(ItemSelection, BackReturnsToTheMainMenuWithItsSound) {
    OpenKind(WeaponType::Taser);
    TapOn("Canvas/Back");
    Frames(1);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
    const auto sounds = Named("sound.play");
    // Exactly one sound may play, so a click in addition to the back sound would fail here.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].data["clip"], "back");
}

// ---- unlocking a locked item ----------------------------------------------------------------

TEST_F(ItemSelection, ALockedItemOffersARewardedAdThatUnlocksItOnceAndThenItPlays) {
    OpenKind(WeaponType::HandGun);
    ASSERT_TRUE(Badge(WeaponType::HandGun, 2));
    // The locked item has index 2, so if the press handed it over this would no longer be 0.
    MS_GameManger::GunId = 0;
    TapOn(ItemCard(WeaponType::HandGun, 2));
    // The rewarded ad and the interstitial are asked for in the same press.
    EXPECT_EQ(Placements("ads.rewarded"),
              std::vector<std::string>{"UnlockedWeapon_3_From_HandGun"});
    EXPECT_EQ(Placements("ads.interstitial"),
              std::vector<std::string>{"SelectingWeapon_3_From_HandGun"});
    EXPECT_EQ(MS_GameManger::GunId, 0) << "a locked item is not handed over";
    ASSERT_TRUE(AdOnScreen());
    Seconds(5);
    // The settings key uses the index counted from 0, so HandGun_2 is the same item that the ad
    // placements above call weapon 3.
    EXPECT_TRUE(Writes("HandGun_2").empty()) << "nothing before the reward";

    WatchAd();
    EXPECT_EQ(Writes("HandGun_2").size(), 1u) << "the unlock is stored once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HandGun_2", 0), 1);
    EXPECT_FALSE(Badge(WeaponType::HandGun, 2));
    EXPECT_TRUE(Button(WeaponType::HandGun, 2).isUnlocked);
    // Longer than the 2.7 s a launch takes, so a launch started by the first press or by the
    // reward would have left this scene by now.
    Seconds(3);
    EXPECT_EQ(world().activeSceneName(), "WeaponsSelection") << "unlocking starts nothing";

    world().trace().Clear();
    // Now that it is unlocked, the same card has to behave like a free one: no rewarded ad, its
    // index handed over and gameplay loaded after the usual 2.7 s.
    const double pressed = Now() + kFrame;
    TapOn(ItemCard(WeaponType::HandGun, 2));
    EXPECT_TRUE(Placements("ads.rewarded").empty());
    EXPECT_EQ(MS_GameManger::GunId, 2);
    Seconds(2.8);
    EXPECT_NEAR(LoadedAt("Gameplay") - pressed, 2.7, 1e-6);
    EXPECT_TRUE(Writes("HandGun_2").empty()) << "nothing is unlocked twice";
    EXPECT_EQ(ItemInHand(), "Desert Eagle");
}

TEST_F(ItemSelection, AnAdClosedBeforeItsEndLeavesTheItemLockedAndSaysSo) {
    OpenKind(WeaponType::Rifles);
    TapOn(ItemCard(WeaponType::Rifles, 1));
    ASSERT_TRUE(AdOnScreen());
    Seconds(3);
    // The ad is closed by hand before the reward is earned, so both the stored setting and the
    // button's own state must stay as they were.
    CloseAd();
    Seconds(1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{RewardedUnlock::kAdNotFinished});
    EXPECT_TRUE(Writes("Rifles_1").empty());
    EXPECT_TRUE(Badge(WeaponType::Rifles, 1));
    EXPECT_FALSE(Button(WeaponType::Rifles, 1).isUnlocked);
    EXPECT_EQ(world().activeSceneName(), "WeaponsSelection");
}

TEST_F(ItemSelection, WithNoAdToShowOrNoInternetTheItemStaysLockedAndThePlayerIsTold) {
    OpenKind(WeaponType::Sniper);
    // A fill rate of 0 stops new rewarded ads from arriving but does not take back the one already
    // loaded, which is why one unlock has to be spent first.
    Network().SetRule("rewarded", platform::FillRule{0.0});
    // The ad loaded at start is used by a first unlock that is closed at once.
    TapOn(ItemCard(WeaponType::Sniper, 1));
    CloseAd();
    Seconds(1);
    // Drops the message about the unfinished ad, so the next check sees only what the second tap
    // says.
    world().trace().Clear();
    TapOn(ItemCard(WeaponType::Sniper, 1));
    Seconds(1);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(Toasts(), std::vector<std::string>{RewardedUnlock::kNoAdYet});

    world().trace().Clear();
    // There is still no ad to show at this point, yet the message expected is the one about the
    // internet: being offline is reported ahead of a missing ad.
    SetOnline(false);
    TapOn(ItemCard(WeaponType::Sniper, 2));
    Seconds(1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{RewardedUnlock::kNoInternet});
    EXPECT_TRUE(Writes("Sniper_1").empty());
    EXPECT_TRUE(Writes("Sniper_2").empty());
    EXPECT_TRUE(Badge(WeaponType::Sniper, 1));
    EXPECT_TRUE(Badge(WeaponType::Sniper, 2));
}

namespace {

/// Two runs of the game on one settings file.
class Restart : public ::testing::Test {
protected:
    Restart() {
        // A random folder name keeps tests that run at the same time from sharing a settings file.
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-restart-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    // The games are local to the test body, so they are destroyed before the folder with their
    // settings file is removed.
    ~Restart() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Settings() const { return dir_ / "settings.db"; }

    std::filesystem::path dir_;
};

}  // namespace

TEST_F(Restart, AnUnlockedItemStaysUnlockedInTheNextRun) {
    {
        // The inner block ends the first run before the second starts, so the unlock can reach the
        // second only through the settings file.
        ShippedMenus run(Settings());
        run.ToMainMenu();
        run.PickKind(WeaponType::Taser);
        run.TapOn(ShippedMenus::ItemCard(WeaponType::Taser, 2));
        run.WatchAd();
        ASSERT_EQ(run.Writes("Taser_2").size(), 1u);
    }
    ShippedMenus run(Settings());
    run.ToMainMenu();
    // The second launch opens with an app-open ad, which takes every touch until it is closed.
    ASSERT_TRUE(run.AdOnScreen());
    run.CloseAd();
    run.PickKind(WeaponType::Taser);
    // Item 2 has lost its badge while item 1 keeps it, so the stored unlock applies to the one
    // item and not to the kind.
    EXPECT_FALSE(run.Shown(ShippedMenus::ItemCard(WeaponType::Taser, 2) + "/Locked"));
    EXPECT_TRUE(run.Shown(ShippedMenus::ItemCard(WeaponType::Taser, 1) + "/Locked"));
    run.world().trace().Clear();
    run.PickItem(WeaponType::Taser, 2);
    EXPECT_TRUE(run.Placements("ads.rewarded").empty());
    // Picking the item in the second run must neither ask for an ad nor store the unlock again.
    EXPECT_TRUE(run.Writes("Taser_2").empty());
    EXPECT_EQ(ShippedMenus::ItemInHand(), "Volt Blaster");
}
