/*
 * Plays the main menu through its loading screen, its kind and module cards and the way on to the
 * next scene, tapping as a player would and reading the results from the screen, the stored
 * preferences and the trace. Tests on the shipped content inherit the running game through
 * MainMenu. Those for kinds still to come first cut lists and scenes out of a copy of the content,
 * then start a local game on it. Several tests clear the trace just before the tap they look at,
 * so that the events they compare belong to that tap alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "EditedContent.h"
#include "ShippedMenus.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "menus/LoadingManager.h"
#include "support/CaseNames.h"

namespace {

constexpr const char* kSelection = "Canvas/Selection";
constexpr const char* kLoading = "Canvas/Loading";

class MainMenu : public ShippedMenus, public ::testing::Test {};

/// The ad calls of the main menu's own, in order: banner and medium rectangle shown, hidden
/// and placed.
std::vector<std::string> AdCalls(const std::vector<engine::TraceEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        // Interstitials have another prefix and are left out here; the tests read them through
        // Placements.
        if (e.event.starts_with("ads.banner") || e.event.starts_with("ads.mrec")) {
            // The position, where there is one, is joined to the event name, so a move reads as
            // "ads.banner.position Top" and one string comparison covers both.
            out.push_back(e.event + (e.data.contains("position")
                                         ? " " + e.data["position"].get<std::string>()
                                         : ""));
        }
    }
    return out;
}

}  // namespace

TEST_F(MainMenu, TheFirstLoadingScreenKeepsItsLogoAsksForNoAdAndEndsAfter2_9Seconds) {
    EXPECT_TRUE(Shown(kLoading));
    EXPECT_FALSE(Shown(kSelection));
    // Stops one frame short of the end, so the single frame run below has to be the one that
    // changes the screen.
    Until(LoadingManager::kShowsFor - kFrame);
    EXPECT_TRUE(Shown(std::string(kLoading) + "/Logo"));
    EXPECT_TRUE(AdCalls(world().trace().Entries()).empty()) << "no ad call before its end";
    EXPECT_FALSE(WeaponTypeSelectionManger::IsFirstTime);

    Frames(1);
    EXPECT_TRUE(Shown(kSelection)) << "the kind cards, on the first frame at or after 2.9 s";
    EXPECT_FALSE(Shown(kLoading));
    EXPECT_TRUE(WeaponTypeSelectionManger::IsFirstTime);
    // Comparing the whole list fixes the order of the calls and also fails on any extra banner or
    // medium rectangle call.
    EXPECT_EQ(
        AdCalls(world().trace().Entries()),
        (std::vector<std::string>{"ads.banner.show", "ads.banner.position Top", "ads.mrec.hide"}))
        << "the banner moves to the top";
}

TEST_F(MainMenu, ALaterLoadingScreenHidesItsLogoAndShowsTheMediumRectangleMeanwhile) {
    ToMainMenu();
    PickKind(WeaponType::HandGun);
    // Cleared before going back, so the list below holds only what the return to the menu asks
    // for, not the ad calls of the first loading screen.
    world().trace().Clear();
    TapOn("Canvas/Back");
    Frames(2);
    ASSERT_EQ(world().activeSceneName(), "MainMenu");
    EXPECT_FALSE(Shown("SplashCanvas")) << "the start-up splash is not shown again";
    EXPECT_TRUE(Shown(kLoading));
    EXPECT_FALSE(Shown(std::string(kLoading) + "/Logo"));
    EXPECT_EQ(AdCalls(world().trace().Entries()),
              (std::vector<std::string>{"ads.mrec.show", "ads.mrec.position Top", "ads.banner.show",
                                        "ads.banner.position Bottom"}));
    Seconds(LoadingManager::kShowsFor);
    EXPECT_TRUE(Shown(kSelection));
}

TEST_F(MainMenu, EveryKindHasACardWithItsTitleAndItsFirstItemsPicture) {
    // The art of the first item each kind's list in the gameplay scene names.
    const std::map<WeaponType, std::string> pictures = {
        {WeaponType::HandGun, "art/guns/pistol.json"},
        {WeaponType::Rifles, "art/guns/assault_rifle.json"},
        {WeaponType::Sniper, "art/guns/sniper_rifle.json"},
        {WeaponType::SciGun, "art/guns/plasma_blaster.json"},
        {WeaponType::Artillery, "art/guns/howitzer.json"},
        {WeaponType::LightSaber, "art/devices/hilt_classic.json"},
        {WeaponType::Taser, "art/devices/taser_yellow.json"},
        {WeaponType::Trimmer, "art/devices/trimmer_silver.json"},
        {WeaponType::Garnade, "art/bombs/frag_grenade.json"},
        {WeaponType::TimeBomb, "art/bombs/c4_charge.json"},
        {WeaponType::Ciggrates, "art/smoking/classic_red_body.json"},
        {WeaponType::Pipes, "art/smoking/churchwarden.json"},
        {WeaponType::Vapes, "art/smoking/pod_mini.json"},
        {WeaponType::Lighters, "art/smoking/chrome_flip_case.json"},
    };
    ToMainMenu();
    // Walks the kinds by number rather than through the map, so a kind added to the enum without a
    // picture listed above fails the test instead of being passed over.
    for (int number = 0; number < kWeaponTypeCount; ++number) {
        const auto kind = static_cast<WeaponType>(number);
        SCOPED_TRACE(WeaponTypeName(kind));
        const std::string card = KindCard(kind);
        ASSERT_TRUE(Shown(card));
        EXPECT_FALSE(Part<engine::Text>(card + "/Title").text.empty());
        EXPECT_GE(engine::RectTransform::ScreenRectOf(Object(card)).height, 150)
            << "a card a thumb can hit";
        const auto& picture = Part<engine::Image>(card + "/Picture").sprite;
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(Shown(card + "/ComingSoon"));
        // Stops the test with a plain failure for an unlisted kind; without it the at() below
        // would throw.
        ASSERT_TRUE(pictures.count(kind));
        EXPECT_EQ(picture->path(), pictures.at(kind));
    }
    for (const char* module : {"BombModule", "SmokingModule"}) {
        EXPECT_FALSE(Shown(std::string(kSelection) + "/Modules/" + module + "/ComingSoon"))
            << module;
    }
}

// ---- picking a kind ---------------------------------------------------------------------

struct KindPick {
    // One card to tap and the placement name its interstitial must carry. The kind also gives the
    // case its printed name.
    WeaponType kind;
    const char* placement;
};
// GoogleTest finds this overload through the argument's namespace and prints the kind's name with
// it instead of the struct's raw bytes.
void PrintTo(const KindPick& c, std::ostream* out) {
    *out << WeaponTypeName(c.kind);
}

class KindPicked : public MainMenu, public ::testing::WithParamInterface<KindPick> {};

TEST_P(KindPicked, StoresTheKindAsksForItsInterstitialAndOpensTheItemSelection0_4sLater) {
    ToMainMenu();
    world().trace().Clear();
    // The press lands on the frame after this one, so the delays below are measured from there.
    // With a tolerance of 1e-6 s, being a frame out would fail them.
    const double pressed = Now() + kFrame;
    TapOn(KindCard(GetParam().kind));
    EXPECT_EQ(Placements("ads.interstitial"), std::vector<std::string>{GetParam().placement});
    EXPECT_TRUE(Writes("SelectedWeaponType").empty()) << "nothing is stored at the press";
    // Long enough to pass both steps: the kind is stored 0.2 s after the press and the scene loads
    // at 0.4 s.
    Seconds(0.5);

    const std::vector<double> stored = Writes("SelectedWeaponType");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NEAR(stored[0] - pressed, 0.2, 1e-6);
    // The fallback of -1 matches no kind, so a missing key cannot pass for a stored one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedWeaponType", -1),
              static_cast<int>(GetParam().kind));
    EXPECT_NEAR(LoadedAt("WeaponsSelection") - pressed, 0.4, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, KindPicked,
    ::testing::Values(KindPick{WeaponType::HandGun, "HandGun_Mode_Selected"},
                      KindPick{WeaponType::Rifles, "Rifles_Mode_Selected"},
                      KindPick{WeaponType::Sniper, "Sniper_Mode_Selected"},
                      KindPick{WeaponType::SciGun, "SciGun_Mode_Selected"},
                      KindPick{WeaponType::Artillery, "Artillery_Mode_Selected"},
                      KindPick{WeaponType::LightSaber, "LightSaber_Mode_Selected"},
                      KindPick{WeaponType::Taser, "Taser_Mode_Selected"},
                      KindPick{WeaponType::Trimmer, "Trimmer_Mode_Selected"}),
    NamedAsPrinted());

TEST_F(MainMenu, TapsOnTheSplashPickNothingUnderIt) {
    // Waits by the clock instead of calling ToMainMenu, because the splash has to be still up,
    // with the cards already shown beneath it, when the tap comes.
    Until(LoadingManager::kShowsFor + 0.5);
    ASSERT_TRUE(Shown(kSelection)) << "the cards are there, under the splash";
    TapOn(KindCard(WeaponType::HandGun));
    Seconds(1);
    EXPECT_TRUE(Placements("ads.interstitial").empty());
    EXPECT_TRUE(Writes("SelectedWeaponType").empty());
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
}

// ---- kinds and modules still to come ----------------------------------------------------

namespace {

/// The shipped content as it was before the pipes, the vapes and the two modules arrived.
class WithoutSomeKinds : public ::testing::Test {
protected:
    // The cuts are made while the fixture is built. The game is a local of each test and not a
    // base class, so it starts only afterwards and on the reduced content.
    WithoutSomeKinds() {
        content_.DropList("pipes");
        content_.DropList("vapes");
        content_.DropScene("BombModule");
        content_.DropScene("SmokingModule");
    }

    // As a fixture member it outlives the game each test starts on its root.
    EditedContent content_;
};

// `card` is a path below Canvas/Selection, so kinds and modules can share one test; `toast` is the
// exact text a tap must bring up.
struct ComingSoonCase {
    const char* card;
    const char* toast;
};
void PrintTo(const ComingSoonCase& c, std::ostream* out) {
    *out << c.card;
}

class ComingSoon : public WithoutSomeKinds, public ::testing::WithParamInterface<ComingSoonCase> {};

}  // namespace

TEST_P(ComingSoon, IsMarkedAndOnlySaysSoWhenTapped) {
    ShippedMenus game({}, content_.root());
    game.ToMainMenu();
    const std::string card = std::string("Canvas/Selection/") + GetParam().card;
    EXPECT_TRUE(game.Shown(card + "/ComingSoon"));
    // The counterpart check: with the cigarettes' list left in place, that card must stay
    // unmarked, so marking every card would fail.
    EXPECT_FALSE(game.Shown(ShippedMenus::KindCard(WeaponType::Ciggrates) + "/ComingSoon"))
        << "a kind with items is not";
    game.world().trace().Clear();
    game.TapOn(card);
    // A full second goes well past the 0.4 s at which a working card loads its scene, so a late
    // store or load would show up in the checks below.
    game.Seconds(1);
    EXPECT_EQ(game.Toasts(), std::vector<std::string>{GetParam().toast});
    EXPECT_TRUE(game.Placements("ads.interstitial").empty()) << "no ad for a tap that goes nowhere";
    EXPECT_TRUE(game.Writes("SelectedWeaponType").empty());
    EXPECT_TRUE(game.Named("scene.load").empty());
    EXPECT_TRUE(game.Shown(kSelection));
}

// The card paths hold a slash, which GoogleTest does not accept in a test name, so they go through
// TestNameOf first.
INSTANTIATE_TEST_SUITE_P(
    Edited, ComingSoon,
    ::testing::Values(ComingSoonCase{"Kinds/Pipes", "PIPES coming soon!"},
                      ComingSoonCase{"Kinds/Vapes", "VAPES coming soon!"},
                      ComingSoonCase{"Modules/BombModule", "BOMB SIMULATOR coming soon!"},
                      ComingSoonCase{"Modules/SmokingModule", "SMOKING SIMULATOR coming soon!"}),
    [](const auto& info) { return TestNameOf(info.param.card); });

TEST_F(WithoutSomeKinds, AStoredKindWithoutItemsShowsItsListAsComingSoonAndBackStillWorks) {
    ShippedMenus game({}, content_.root());
    game.Frames(1);
    // Written straight to the preferences because tapping the marked card stores nothing. This is
    // the state of a player whose stored kind has no items.
    engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(WeaponType::Pipes));
    game.world().LoadScene("WeaponsSelection");
    game.Seconds(LoadingManager::kShowsFor + 0.1);
    EXPECT_TRUE(game.Shown("Canvas/Panels/Pipes/ComingSoon"));
    // No items at all may be built, which is a separate matter from showing the mark over the
    // list.
    EXPECT_EQ(game.Object("Canvas/Panels/Pipes/Items").transform().childCount(), 0);
    game.TapOn("Canvas/Back");
    game.Frames(1);
    EXPECT_EQ(game.world().activeSceneName(), "MainMenu");
}

struct ModuleCase {
    const char* module;
    const char* placement;
};
void PrintTo(const ModuleCase& c, std::ostream* out) {
    *out << c.module;
}

class ModuleCard : public MainMenu, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(ModuleCard, OpensItsSceneBehindTheLoadingScreenAsAKindCardOpensTheItemSelection) {
    ToMainMenu();
    const std::string card = std::string("Canvas/Selection/Modules/") + GetParam().module;
    world().trace().Clear();
    const double pressed = Now() + kFrame;
    TapOn(card);
    EXPECT_EQ(Placements("ads.interstitial"), std::vector<std::string>{GetParam().placement});
    // The loading screen must be up 0.2 s after the press, before the scene changes at 0.4 s. The
    // 0.3 s that follow carry the world past that change.
    Until(pressed + 0.2);
    EXPECT_TRUE(Shown(kLoading));
    Seconds(0.3);
    EXPECT_NEAR(LoadedAt(GetParam().module) - pressed, 0.4, 1e-6);
    EXPECT_EQ(world().activeSceneName(), GetParam().module);
    // A toast here would mean the card had been treated as one still to come.
    EXPECT_TRUE(Toasts().empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ModuleCard,
                         ::testing::Values(ModuleCase{"BombModule", "BombSimulator_Mode_Selected"},
                                           ModuleCase{"SmokingModule",
                                                      "SmokingSimulator_Mode_Selected"}),
                         [](const auto& info) { return TestNameOf(info.param.module); });
