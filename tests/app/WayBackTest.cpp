/*
 * Walks the shipped game to one screen after another, presses back there and checks where that
 * leads. Each row of a table holds a scenario that reaches a screen and what must be true once
 * back has been pressed. A fixture starts a new game for each row, and a scenario runner plays the
 * steps on its world. The trace is then emptied, so the clicks, stopped sounds and effects read
 * from it at the end come from the back press and the three seconds after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"

namespace {

constexpr double kFrame = 1.0 / 60;

/// One screen of the shipped game, the back button pressed there, and where it leads.
struct WayBack {
    // Also the suffix of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    /// From the start of the game to the screen, as a scenario.
    std::string steps;
    /// The button back presses ("" when it quits).
    const char* clicked;
    /// The scene shown afterwards.
    const char* scene;
    /// An object shown afterwards: the screen back led to, within its scene.
    const char* shown = "";
    /// A component of what the screen was doing, none of which is live afterwards.
    const char* gone = "";
    /// A sound that was playing and stops.
    const char* stops = "";
};

void PrintTo(const WayBack& row, std::ostream* out) {
    *out << row.name;
}

// The splash over the main menu ends after 6.65 s.
const std::string kMainMenu = "wait 7\n";
// These strings are built at start-up in the order they are defined, so each must stay below the
// ones it extends and above the table. The waits add up: the time bomb list is reached after 7 +
// 3.6 + 1.2 = 11.8 s.
const std::string kHandGuns = kMainMenu + "click Canvas/Selection/Kinds/HandGun\nwait 3.5\n";
const std::string kBombModule = kMainMenu + "click Canvas/Selection/Modules/BombModule\nwait 3.6\n";
const std::string kSmokingModule =
    kMainMenu + "click Canvas/Selection/Modules/SmokingModule\nwait 4\n";
const std::string kTimeBombs = kBombModule + "click Canvas/MainMenu/TimeBombs\nwait 1.2\n";
const std::string kGrenades = kBombModule + "click Canvas/MainMenu/Grenades\nwait 1.2\n";

// Trailing fields a row leaves out stay "", which skips their checks; a row that needs a later
// field must spell out the "" before it. The saber and C4 rows load Gameplay directly with the
// weapon preset, yet back must still lead to the item list.
const WayBack kScreens[] = {
    {"MainMenuQuits", kMainMenu, "", "MainMenu"},
    {"ItemListToTheMainMenu", kHandGuns, "Canvas/Back", "MainMenu"},
    {"GameplayToTheItemList", kHandGuns + "click Canvas/Panels/HandGun/Items/Item0\nwait 7.5\n",
     "Canvas/Gameplay/Leave", "WeaponsSelection", "", "MuzzleHandler"},
    {"GameplayWithARunningSaber",
     "setpref SelectedWeaponType 5\nset MS_GameManger.GunId 0\nload Gameplay\nwait 5\n"
     "press 540 800\nwait 1\n",
     "Canvas/Gameplay/Leave", "WeaponsSelection", "", "GunHandler"},
    {"GameplayWithACountingTimeBomb",
     "setpref SelectedWeaponType 11\nset MS_GameManger.GunId 0\nload Gameplay\nwait 5\n"
     "click \"C4 Charge/Panel/Buttons/Start\"\nwait 2\n",
     "Canvas/Gameplay/Leave", "WeaponsSelection", "", "BS_TimeBombHandler"},
    {"BombModuleToTheMainMenu", kBombModule, "Canvas/MainMenu/TopBar/Back", "MainMenu"},
    {"BombModuleGrenadeListToTheModule", kGrenades, "Canvas/GrenadeList/TopBar/Back", "BombModule",
     "Canvas/MainMenu"},
    {"BombModuleTimeBombListToTheModule", kTimeBombs, "Canvas/TimeBombList/TopBar/Back",
     "BombModule", "Canvas/MainMenu"},
    {"BombModuleGrenadeWithItsPinPulledToItsList",
     kGrenades + "click Canvas/GrenadeList/Content/Item0\nwait 3.2\ntap 600 1115\nwait 0.3\n",
     "Canvas/Play/GrenadePlay/TopBar/Back", "BombModule", "Canvas/GrenadeList", "BS_BombHandler"},
    {"BombModuleCountingTimeBombToItsList",
     kTimeBombs + "click Canvas/TimeBombList/Content/Item1\nwait 3.2\n"
                  "click \"Dynamite Bundle/Panel/Buttons/Start\"\nwait 2\n",
     "Canvas/Play/TimeBombPlay/TopBar/Back", "BombModule", "Canvas/TimeBombList",
     "BS_TimeBombHandler", "BombSounds/DigitalTick"},
    {"SmokingModuleToTheMainMenu", kSmokingModule, "Canvas/Module/Leave", "MainMenu"},
    {"SmokingModuleLitLighterToItsList",
     kSmokingModule + "click Canvas/Module/Tabs/Tab4\nwait 1\n"
                      "click Canvas/Module/Lists/Lighters/Content/Item0\nwait 4\nshake\nwait 1.2\n",
     "Canvas/Module/Panels/Lighter/PutAway", "SmokingModule", "Canvas/Module/Lists/Lighters",
     "SS_LighterHandler", "SmokeSounds/Flame"},
    {"SmokingModuleCigaretteBeingDrawnToItsList",
     kSmokingModule + "click Canvas/Module/Lists/Cigarettes/Content/Item0\nwait 4\n"
                      "press 540 800\nwait 1\n",
     "Canvas/Module/Panels/Cigarette/PutAway", "SmokingModule", "Canvas/Module/Lists/Cigarettes",
     "SS_CigaretteHandler", "SmokeSounds/Inhale"},
};

class WayBackFrom : public ::testing::TestWithParam<WayBack> {
protected:
    WayBackFrom() : game(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) {
        // These flags are static and outlive a game, so they are reset before the start, lest an
        // earlier test in the same process decide how this one runs.
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
        game.Start();
    }
    engine::World& world() { return game.world(); }
    // The objects named by the events of one kind, in trace order; an event without an object
    // gives "", so it still counts in a comparison of whole lists.
    std::vector<std::string> Objects(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& e : world().trace().Named(event)) {
            out.push_back(e.data.value("object", ""));
        }
        return out;
    }

    app::Game game;
};

TEST_P(WayBackFrom, TheScreensOwnWayBackAndWhatItWasDoingStops) {
    const WayBack& row = GetParam();
    app::ScenarioRunner runner(world(), kFrame);
    runner.Run(app::ParseScenario(row.steps));
    // An empty string starts with its terminator, so this is false for rows without the field.
    // Finding the component first keeps the later check that it is gone from passing merely
    // because it never existed.
    if (*row.gone) {
        ASSERT_NE(world().FindComponentByTypeName(row.gone), nullptr) << "nothing to stop";
    }
    world().trace().Clear();
    const double pressed = world().time().time();

    runner.Run(app::ParseScenario("back\nwait 3\n"));

    const bool quits = std::string(row.clicked).empty();
    const auto backs = world().trace().Named("back");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0].data["did"], quits ? "quit" : "clicked back");
    const std::vector<std::string> clicks = Objects("ui.click");
    // The whole list is compared, so a second click fails as well as a wrong one.
    EXPECT_EQ(clicks, quits ? std::vector<std::string>{} : std::vector<std::string>{row.clicked});
    EXPECT_EQ(world().activeSceneName(), row.scene);
    if (quits) {
        // Exact equality holds only if no frame ran after the press, although the scenario still
        // asks for a wait of 3 s.
        EXPECT_EQ(world().time().time(), pressed) << "the run went on after the game quit";
    }
    if (*row.shown) {
        engine::GameObject* shown = world().FindPath(row.shown);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy());
    }
    if (*row.gone) {
        EXPECT_EQ(world().FindComponentByTypeName(row.gone), nullptr);
    }
    if (*row.stops) {
        // Other sounds may stop too; the row's own only has to be among them.
        const std::vector<std::string> stopped = Objects("sound.stop");
        EXPECT_NE(std::find(stopped.begin(), stopped.end(), row.stops), stopped.end());
    }
    // Nothing of the item goes on afterwards: no tick, flame, blast or shot.
    EXPECT_TRUE(world().trace().Named("vibrate").empty());
    EXPECT_TRUE(world().trace().Named("particles.play").empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, WayBackFrom, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
