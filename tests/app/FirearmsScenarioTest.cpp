#include <map>

#include "ShippedScenario.h"

namespace {

struct GunPlay {
    std::string name;
    int shots = 0;
    int vibrations = 0;
    int flashlightOn = 0;
    int reloadPanels = 0;
};

}  // namespace

// The shipped scenario plays one gun of each firearm kind through an empty magazine, the reload
// panel and one more shot. Its trace must show every shot with its vibration and flashlight.
TEST(FirearmsScenario, EveryKindEmptiesReloadsThroughThePanelAndFiresAgain) {
    std::vector<GunPlay> plays;
    for (const auto& e : RunShippedScenario("firearms.txt")) {
        const std::string event = e["event"];
        if (event == "print" &&
            e["target"].get<std::string>().find(".gunName") != std::string::npos) {
            plays.push_back({e["value"], 0, 0, 0, 0});
        }
        if (plays.empty()) {
            continue;
        }
        GunPlay& play = plays.back();
        if (event == "sound.play" &&
            e["object"].get<std::string>().find("/Sounds/Shot") != std::string::npos) {
            ++play.shots;
        } else if (event == "vibrate" && e["ms"] == 75) {
            ++play.vibrations;
        } else if (event == "flashlight" && e["method"] == "on") {
            ++play.flashlightOn;
        } else if (event == "ads.mrec.show") {
            ++play.reloadPanels;
        }
    }
    // The magazine sizes of the picked guns, plus the shot after the reload.
    const std::map<std::string, int> rounds = {{"Revolver", 6},
                                               {"Battle Rifle", 20},
                                               {"Sniper Rifle", 5},
                                               {"Howitzer", 4},
                                               {"Ion Cannon", 8}};
    ASSERT_EQ(plays.size(), rounds.size());
    for (const GunPlay& play : plays) {
        SCOPED_TRACE(play.name);
        ASSERT_TRUE(rounds.count(play.name));
        EXPECT_EQ(play.shots, rounds.at(play.name) + 1);
        // Each shot vibrates and lights the flashlight; the reload panel's button adds one more
        // short vibration of its own when the panel closes.
        EXPECT_GE(play.vibrations, play.shots);
        EXPECT_EQ(play.flashlightOn, play.shots);
        EXPECT_EQ(play.reloadPanels, 1);
    }
}
