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
#include "menus/RewardedUnlock.h"
#include "platform/SimulatedAdNetwork.h"

namespace {

constexpr double kFrame = 1.0 / 60;

/// A full-screen ad brought up over the gameplay screen with a lighter in hand (its lid opens
/// and shuts at each shake and at a tilt), as the game brings it up.
struct CoveringAd {
    const char* name;
    const char* format;
    const char* steps;
    /// A rewarded ad: whether it has run to its end when back is pressed.
    bool earned = false;
};

void PrintTo(const CoveringAd& ad, std::ostream* out) {
    *out << ad.name;
}

// Lighters is kind 4; the first one is free.
constexpr const char* kLighterInHand = R"(
setpref SelectedWeaponType 4
set MS_GameManger.GunId 0
load Gameplay
wait 5
)";

constexpr const char* kLockedBackground = R"(
click Canvas/Gameplay/Backgrounds
wait 1
click Canvas/BGPanel/Body/Choices/BG2
wait 2
)";

// The locked background's ad, 2 s into its 15 s, and past its end.
const CoveringAd kRewarded[] = {
    {"RewardedClosedBeforeItsEnd", "rewarded", kLockedBackground},
    {"RewardedWatchedToItsEnd", "rewarded",
     "click Canvas/Gameplay/Backgrounds\nwait 1\n"
     "click Canvas/BGPanel/Body/Choices/BG2\nwait 16\n",
     true},
};
const CoveringAd kAds[] = {
    // 45 s without a touch
    {"IdleInterstitial", "interstitial", "wait 47\n"},
    kRewarded[0],
    kRewarded[1],
    // the first return of a first launch shows none
    {"AppOpenOnReturning", "appopen",
     "pause\nwait 1\nresume\nwait 1\npause\nwait 1\nresume\nwait 1\n"},
};

/// What the ad's player does under it: tilts, tilts back, shakes, then presses back. Each
/// print reads the lighter's flame.
constexpr const char* kUnderTheAd = R"(
print @SS_LighterHandler.isFire
tilt 0.7
wait 0.6
print @SS_LighterHandler.isFire
tilt 0 -1
wait 0.6
shake
wait 1.2
print @SS_LighterHandler.isFire
back
wait 1
)";

class BackUnderAd : public ::testing::TestWithParam<CoveringAd> {
protected:
    BackUnderAd() : game(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) {
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
        game.Start();
    }
    void Play(const std::string& script) {
        app::ScenarioRunner runner(world(), kFrame);
        runner.Run(app::ParseScenario(script));
    }
    engine::World& world() { return game.world(); }
    platform::SimulatedAdNetwork& network() {
        return *world().Service<platform::SimulatedAdNetwork>();
    }
    std::vector<nlohmann::json> Values(const std::string& event, const std::string& field) {
        std::vector<nlohmann::json> out;
        for (const auto& e : world().trace().Named(event)) {
            out.push_back(e.data[field]);
        }
        return out;
    }
    std::vector<std::string> AdNet(const std::string& what) {
        std::vector<std::string> out;
        for (const auto& e : world().trace().Named("adnet")) {
            if (e.data["what"] == what) {
                out.push_back(e.data["format"]);
            }
        }
        return out;
    }

    app::Game game;
};

TEST_P(BackUnderAd, ShakesAndTiltsDoNothingToTheGameAndBackClosesTheAdAlone) {
    const CoveringAd& ad = GetParam();
    Play(std::string(kLighterInHand) + ad.steps);
    ASSERT_TRUE(network().showing());
    ASSERT_EQ(platform::AdFormatKey(network().showing()->format), std::string(ad.format));
    ASSERT_EQ(network().showing()->rewardEarned, ad.earned);
    world().trace().Clear();

    Play(kUnderTheAd);
    EXPECT_EQ(Values("print", "value"), (std::vector<nlohmann::json>{false, false, false}))
        << "the lid moved under the ad";
    EXPECT_EQ(Values("back", "did"), std::vector<nlohmann::json>{"closed the ad"});
    EXPECT_EQ(AdNet("close"), std::vector<std::string>{ad.format});
    EXPECT_FALSE(network().showing());
    EXPECT_TRUE(world().trace().Named("scene.load").empty()) << "back reached the game";
    EXPECT_EQ(world().activeSceneName(), "Gameplay");
    EXPECT_TRUE(world().trace().Named("ui.click").empty());

    // The game takes the phone again once the ad has gone.
    world().trace().Clear();
    Play("shake\nwait 1.2\nprint @SS_LighterHandler.isFire\n");
    EXPECT_EQ(Values("print", "value"), std::vector<nlohmann::json>{true});
}

using RewardedBack = BackUnderAd;

TEST_P(RewardedBack, ARewardedAdClosedByBackPaysOnlyWhenItRanToItsEnd) {
    const CoveringAd& ad = GetParam();
    Play(std::string(kLighterInHand) + ad.steps + "back\nwait 1\n" +
         "print Canvas/BGPanel/Body/Choices/BG2:BGSelectionButtonHandler.isUnlocked\n"
         "getpref BackGround_2\n");
    const std::vector<nlohmann::json> unlocked = Values("print", "value");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0], ad.earned);
    EXPECT_EQ(Values("pref", "value"),
              std::vector<nlohmann::json>{ad.earned ? nlohmann::json(1) : nlohmann::json()});
    const std::vector<nlohmann::json> toasts = Values("toast", "text");
    const bool toldToWatch =
        std::find(toasts.begin(), toasts.end(), RewardedUnlock::kAdNotFinished) != toasts.end();
    EXPECT_EQ(toldToWatch, !ad.earned);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BackUnderAd, ::testing::ValuesIn(kAds),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shipped, RewardedBack, ::testing::ValuesIn(kRewarded),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
