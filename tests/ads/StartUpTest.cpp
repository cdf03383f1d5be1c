/*
 * Follows the ad manager from its start to the first ad requests: the analytics services come up,
 * then the ad network, then the ads are asked for. Each test changes one condition beforehand,
 * such as no connection, no settings or ads removed, lets simulated time pass and reads the
 * outcome from logged events, the trace and the network's loads. Settings and subscribers are put
 * in place before the start, because the start is what uses them.
 */
#include <algorithm>

#include "AdsWorld.h"
#include "ads/TQ_EventHandler.h"

namespace {

class StartUp : public AdsWorldTest {};

TEST_F(StartUp, TheServicesStartInOrderOnceOnlineAndEachEventReachesOnlyTheReadyOnes) {
    Start();
    UntilAdsLoaded();
    // Firebase's check answers 0.3 s after it is asked, so its own event comes too early for it;
    // GameAnalytics is not started yet.
    const auto firebase = Sent("firebase");
    const auto ga = Sent("gameanalytics");
    EXPECT_EQ(std::count(firebase.begin(), firebase.end(), "FireBaseInitialized"), 0);
    EXPECT_EQ(std::count(ga.begin(), ga.end(), "FireBaseInitialized"), 0);
    // The length is asserted before indexing, so a missing event fails the test rather than
    // reading past the end.
    ASSERT_GE(firebase.size(), 2u);
    EXPECT_EQ(firebase[0], "GAInitialized");
    EXPECT_EQ(firebase[1], "AdmobInitialized");
    ASSERT_GE(ga.size(), 2u);
    EXPECT_EQ(ga[0], "GAInitialized");
    EXPECT_EQ(ga[1], "AdmobInitialized");
    // Then the network's start: the rewarded ad first, then banner, interstitial and app-open.
    const std::vector<std::string> requests(firebase.begin() + 2, firebase.begin() + 6);
    // The two start events come first, so positions 2 to 5 hold the four requests, and comparing
    // them as a list checks their order as well.
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "RequestingRewardedFlouringId0", "RequestingBannerFlouringId0",
                            "RequestingInterstitialFlouringId0", "RequestingAppOpenFlouringId0"}));
    EXPECT_TRUE(admob().isInitialized);
    EXPECT_TRUE(world.log().Contains("All SDKs Initialized"));
    EXPECT_TRUE(world.log().Contains("Enabling firebase Analytics"));
    EXPECT_TRUE(TQ_EventHandler::FireBaseInitialized.load());
    EXPECT_TRUE(TQ_EventHandler::GAInitialized);
}

// Looks 0.05 s before and 0.05 s after the expected moment. The first network entry must be the
// start itself, and the adapter counts as started only once the network's own delay has passed
// too.
TEST_F(StartUp, TheSdkStartsOnlyAfterTheStepsRealTimeWaits) {
    Start();
    Seconds(kNetworkStarts - 0.05);
    EXPECT_EQ(world.trace().Count("adnet"), 0u);
    Seconds(0.1);
    EXPECT_EQ(world.trace().Named("adnet").front().data["what"], "initialize");
    EXPECT_FALSE(admob().isInitialized) << "the network answers a moment later";
    Seconds(platform::SimulatedAdNetwork::kInitializeSeconds);
    EXPECT_TRUE(admob().isInitialized);
}

TEST_F(StartUp, OfflineTheRoutineRetriesEveryTwoSecondsAndStartsNothing) {
    reachability().Set(platform::NetworkReachability::NotReachable);
    Start();
    Seconds(7);
    std::size_t retries = 0;
    for (const auto& line : world.log().Lines()) {
        retries += line.text == "No Internet Re-Running Initialization";
    }
    // The next try would come at 8 s, after the 7 s that have run, so exactly four are counted.
    EXPECT_EQ(retries, 4u) << "at 0, 2, 4 and 6 s";
    EXPECT_TRUE(LoggedEvents().empty());
    EXPECT_EQ(world.trace().Count("adnet"), 0u);

    reachability().Set(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The connection returns at 7 s, between two tries. Up to 2 s may pass before the routine
    // looks again, and only then does the usual start-up time begin.
    Seconds(2 + kAdsRequested);
    EXPECT_TRUE(admob().isInitialized);
}

TEST_F(StartUp, WithoutItsSettingsTheManagerSaysSoAndRequestsNothing) {
    engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);
    // The manager is added directly, without a settings object, and reports that during
    // AddComponent, before any time passes.
    world.CreateObject("Ads").AddComponent<TQ_AdsManager>();
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{"Ads Settings Reference not Found"});
    Seconds(5);
    // The network still starts without settings; only the ad requests are left out.
    EXPECT_TRUE(manager().admob->isInitialized);
    EXPECT_TRUE(Loads("rewarded").empty());
    EXPECT_TRUE(Loads("banner").empty());
}

TEST_F(StartUp, TheAdapterHangsUnderTheManagerAndTheScreenNeverSleeps) {
    Start();
    // The manager creates the adapter's object itself, as a child of its own.
    ASSERT_NE(world.FindPath("Ads/[AutoInstancing] Admob_Network"), nullptr);
    EXPECT_EQ(world.trace().Count("screen"), 1u);
}

TEST_F(StartUp, WithAdsRemovedOnlyTheRewardedAdIsPreloaded) {
    // Stored before the start so that the manager finds it when it decides what to preload.
    engine::PlayerPrefs::SetInt("AdsRemoved", 1);
    Start();
    UntilAdsLoaded();
    EXPECT_TRUE(TQ_AdsManager::AdsRemoved);
    EXPECT_EQ(Loads("rewarded").size(), 1u);
    EXPECT_TRUE(Loads("banner").empty());
    EXPECT_TRUE(Loads("interstitial").empty());
    EXPECT_TRUE(Loads("appopen").empty());
    // Asking for a banner later is refused as well, with a log line saying so.
    TQ_AdsManager::ShowBanner();
    EXPECT_TRUE(world.log().Contains("AdsManager: Ads Removed, Hiding Banner"));
}

TEST_F(StartUp, TheInitSubscribersRunOnceTheNetworkHasStarted) {
    int calls = 0;
    TQ_AdsManager::OnAdmobInitSuccess.push_back([&] { ++calls; });
    Start();
    Seconds(kNetworkStarts);
    // Reaching the moment the network is told to start is not enough; the subscriber waits for its
    // answer and then runs once.
    EXPECT_EQ(calls, 0);
    UntilAdsLoaded();
    EXPECT_EQ(calls, 1);
}

}  // namespace
