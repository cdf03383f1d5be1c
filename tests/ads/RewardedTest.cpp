#include <optional>

#include "AdsWorld.h"

namespace {

class Rewarded : public AdsWorldTest {
protected:
    /// Asks for a rewarded ad with a callback that counts its answers.
    void Ask(const std::string& placement = "Unlock") {
        TQ_AdsManager::ShowRewardedAd(
            [this](bool earned) {
                ++calls;
                answer = earned;
            },
            placement);
    }
    /// The adapter's report of the rewarded ad on screen, as the network would send it.
    void Report(platform::AdReport::Kind kind) {
        platform::AdReport report;
        report.kind = kind;
        report.ad = network().showing() ? network().showing()->handle
                                        : admob().slot(AdFormat::Rewarded).handle;
        report.format = platform::AdFormat::Rewarded;
        admob().HandleReport(report);
    }

    int calls = 0;
    std::optional<bool> answer;
};

// How a shown rewarded ad ends: after how long the player closes it and whether the network
// reports the reward, before or after the closing.
struct Ending {
    const char* name;
    double closeAfter;
    enum { NoReward, RewardFirst, RewardAfterClose } reward;
    bool earned;
};

class RewardedEnding : public Rewarded, public ::testing::WithParamInterface<Ending> {};

TEST_P(RewardedEnding, TheCallbackIsAnsweredOnceWithWhetherTheAdWasWatched) {
    const Ending& c = GetParam();
    // The network's own reward report would come at 15 s; here the reports are the table's.
    network().SetRewardedSeconds(600);
    Start();
    UntilAdsLoaded();
    Ask();
    ASSERT_TRUE(network().showing());
    const platform::AdHandle shown = network().showing()->handle;
    Seconds(c.closeAfter);
    if (c.reward == Ending::RewardFirst) {
        Report(platform::AdReport::Kind::RewardEarned);
    }
    // The close as the network reports it: posted from its thread, handled in a frame.
    platform::AdReport close;
    close.kind = platform::AdReport::Kind::Closed;
    close.ad = shown;
    close.format = platform::AdFormat::Rewarded;
    admob().HandleReport(close);
    if (c.reward == Ending::RewardAfterClose) {
        Frames(3);
        platform::AdReport late = close;
        late.kind = platform::AdReport::Kind::RewardEarned;
        admob().HandleReport(late);
    }
    Seconds(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, c.earned);
    // Later reports of the same ad change nothing.
    admob().HandleReport(close);
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

const Ending kEndings[] = {
    {"ClosedAfterTenSeconds", 10, Ending::NoReward, false},
    {"ClosedAfterTwentySixSeconds", 26, Ending::NoReward, true},
    {"RewardThenClose", 15, Ending::RewardFirst, true},
    {"CloseThenALateReward", 15, Ending::RewardAfterClose, true},
    {"RewardEarnedInAMomentThenClosed", 1, Ending::RewardFirst, true},
};

INSTANTIATE_TEST_SUITE_P(Table, RewardedEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewarded, WatchedToTheEndOnTheNetworkTheRewardComesBeforeTheClose) {
    Start();
    UntilAdsLoaded();
    Ask("UnlockSaber");
    Seconds(platform::SimulatedAdNetwork::kRewardedSeconds - 0.2);
    EXPECT_EQ(calls, 0);
    Seconds(0.4);
    EXPECT_EQ(calls, 1) << "the reward is settled when earned, before the player closes";
    EXPECT_EQ(answer, true);
    network().CloseShown();
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(WasSent("firebase", "ShownRewardedUnlockSaber"));
    EXPECT_TRUE(WasSent("firebase", "ShownRewardedFlouringId0"));
    EXPECT_EQ(Loads("rewarded").size(), 2u) << "a new one is asked for after the close";
}

TEST_F(Rewarded, WithNoAdLoadedNothingIsOwedAndTheSecondPressShowsTheNewOne) {
    network().SetRule("rewarded", {1.0, 3.0});
    Start();
    Seconds(kAdsRequested + 0.5);  // the first one is still loading
    Ask();
    EXPECT_FALSE(network().showing());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Sorry, No Ad is available right now"});
    EXPECT_EQ(Loads("rewarded").size(), 2u) << "a new request";
    Seconds(3.5);
    EXPECT_EQ(calls, 0);
    Ask();
    ASSERT_TRUE(network().showing());
    network().CloseShown();
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, false);
}

TEST_F(Rewarded, OfflineTheCallbackIsNeitherKeptNorCalled) {
    Start();
    UntilAdsLoaded();
    reachability().Set(platform::NetworkReachability::NotReachable);
    Ask();
    EXPECT_FALSE(network().showing());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No Internet Connection!"});
    EXPECT_FALSE(manager().RewardCompleted());
    EXPECT_TRUE(TQ_AdsManager::CanCheckAdButtonAdAvailability) << "no pause without internet";
}

TEST_F(Rewarded, APressThatShowedNothingIsNeverAnsweredForAnotherAd) {
    Start();
    UntilAdsLoaded();
    int firstCalls = 0;
    int secondCalls = 0;
    TQ_AdsManager::ShowRewardedAd([&](bool) { ++firstCalls; }, "First");
    const platform::AdHandle first = network().showing()->handle;
    // The next ad is slow to load; the player closes the first and at once presses again.
    network().SetRule("rewarded", {1.0, 60.0});
    network().CloseShown();
    Frames(2);
    TQ_AdsManager::ShowRewardedAd([&](bool) { ++secondCalls; }, "Second");
    EXPECT_FALSE(network().showing());
    Seconds(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    // A late reward of the first ad owes nothing to the second press either.
    platform::AdReport late;
    late.kind = platform::AdReport::Kind::RewardEarned;
    late.ad = first;
    late.format = platform::AdFormat::Rewarded;
    admob().HandleReport(late);
    Seconds(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(Rewarded, TheButtonsKeepTheirLookForThreeSecondsAfterARequest) {
    Start();
    UntilAdsLoaded();
    Ask();
    EXPECT_FALSE(TQ_AdsManager::CanCheckAdButtonAdAvailability);
    Seconds(2.9);
    EXPECT_FALSE(TQ_AdsManager::CanCheckAdButtonAdAvailability);
    Seconds(0.2);
    EXPECT_TRUE(TQ_AdsManager::CanCheckAdButtonAdAvailability);
}

TEST_F(Rewarded, ARewardedAdIsAvailableOnlyOnceInitialisedAndLoaded) {
    Start();
    EXPECT_FALSE(TQ_AdsManager::RewardedAdAvailable());
    Seconds(kAdsRequested + 0.1);
    EXPECT_FALSE(TQ_AdsManager::RewardedAdAvailable()) << "still loading";
    Seconds(0.5);
    EXPECT_TRUE(TQ_AdsManager::RewardedAdAvailable());
    Ask();
    EXPECT_FALSE(TQ_AdsManager::RewardedAdAvailable()) << "used up on screen";
}

}  // namespace
