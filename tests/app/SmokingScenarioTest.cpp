#include <map>
#include <string>
#include <vector>

#include "ShippedScenario.h"

// The shipped scenario smokes a cigarette, a pipe, a vape and a cigar to their ends and takes a
// fresh one each time, and works a lighter's lid by drag and shake (a leaning phone moves it
// not) before burning it dry.
TEST(SmokingScenario, EachItemIsSmokedToItsEndAndFreshAgainAndTheLidAnswersEveryWay) {
    std::map<std::string, std::vector<nlohmann::json>> printed;
    std::map<std::string, int> heard;
    for (const auto& e : RunShippedScenario("smoking.txt")) {
        if (e["event"] == "print") {
            printed[e["target"]].push_back(e["value"]);
        } else if (e["event"] == "sound.play") {
            heard[e["clip"]] += 1;
        }
    }
    using List = std::vector<nlohmann::json>;
    EXPECT_EQ(printed["@SS_CigaretteHandler.isComplete"], (List{true, true, false}))
        << "two full draws, and the third burns it down";
    EXPECT_EQ(printed["@SS_CigaretteHandler.isReload"], (List{true, false}));
    EXPECT_EQ(printed["Canvas/Gameplay/Smoking/ReloadCigarette:Transform.activeSelf"],
              (List{true, false}));
    EXPECT_EQ(printed["@SS_PipeHandler.isReload"], (List{true, false}));
    const List bars = printed["Canvas/Gameplay/Smoking/Pipe/Battery/Fill:RectTransform.sizeDelta"];
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_LE(bars[0][0].get<double>(), 0) << "flat";
    EXPECT_GT(bars[1][0].get<double>(), 639) << "full again";
    EXPECT_EQ(printed["@SS_VapeHandler.isReload"], (List{true, false}));
    EXPECT_EQ(printed["@SS_LighterHandler.isFire"],
              (List{true, false, true, false, false, false, true}))
        << "dragged and shaken open and shut, left shut by a lean either way, then lit again "
           "after the refill";
    const List fuel = printed["Canvas/Gameplay/Smoking/Lighter/Fuel/Fill:Image.fillAmount"];
    ASSERT_EQ(fuel.size(), 2u);
    EXPECT_EQ(fuel[0], 0.0);
    EXPECT_GT(fuel[1].get<double>(), 0.9);
    EXPECT_EQ(printed["@SS_CigarHandler.isReload"], (List{true, false}));

    // Every full draw coughs, every opening and shutting clicks. A vape's battery drains while
    // it waits too, behind the gameplay's loading panel among others: a draw fewer.
    EXPECT_GE(heard["classic_red_cough"], 2);
    EXPECT_GE(heard["churchwarden_cough"], 10);
    EXPECT_GE(heard["pen_stick_cough"], 9);
    EXPECT_GE(heard["havana_robusto_cough"], 4);
    EXPECT_EQ(heard["jet_torch_click"], 5) << "two openings, two shuttings, one reopening";
    EXPECT_EQ(heard["jet_torch_strike"], 4) << "each lighting strikes the flint, the refill too";
}
