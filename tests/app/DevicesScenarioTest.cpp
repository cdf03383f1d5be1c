/*
 * Plays devices.txt headlessly, sorts its trace in one pass and checks the results afterwards.
 * Print events are told apart by their target, while ad and vibrate events are only counted. The
 * order of the prints matters, since the game modes are compared as a sequence and the two colours
 * with each other.
 */
#include "ShippedScenario.h"

// The shipped scenario plays a light saber, a taser and a trimmer to an empty battery,
// recharges each through the panel and changes the colour through the palette.
TEST(DevicesScenario, EachDeviceRunsDryRechargesAndTakesANewColour) {
    std::vector<std::string> buttonTexts;
    std::vector<std::string> colours;
    std::vector<bool> gameMode;
    int panelOpenings = 0;
    int vibrations = 0;
    for (const auto& e : RunShippedScenario("devices.txt")) {
        if (e["event"] == "print") {
            const std::string target = e["target"];
            if (target.find("Reload/Label") != std::string::npos) {
                buttonTexts.push_back(e["value"]);
            } else if (target.find(".Hex") != std::string::npos) {
                colours.push_back(e["value"]);
            } else if (target == "MS_GameManger.GameMode") {
                gameMode.push_back(e["value"]);
            }
        } else if (e["event"] == "ads.mrec.show") {
            // The panel brings up its medium rectangle ad as it opens, so one such event stands
            // for one opening.
            ++panelOpenings;
        } else if (e["event"] == "vibrate") {
            ++vibrations;
        }
    }
    EXPECT_EQ(buttonTexts, std::vector<std::string>(3, "RECHARGE"));
    EXPECT_EQ(panelOpenings, 3) << "the recharge panel opens once per empty battery";
    EXPECT_EQ(gameMode, (std::vector<bool>{false, true})) << "paused behind the panel, then back";
    // Asserted, not expected, because colours[0] and colours[1] are read below.
    ASSERT_EQ(colours.size(), 2u);
    for (const std::string& colour : colours) {
        EXPECT_NE(colour, "#FFFFFF") << "the palette changed the colour";
        EXPECT_EQ(colour.size(), 7u);
    }
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_GT(vibrations, 0);
}
