/*
 * Checks what the event handler sends to Firebase and GameAnalytics, and when it holds back. Most
 * tests call Ready, which switches analytics on by hand, then send events and read them back from
 * the in-memory event log. Two tests let the manager's own start-up run instead, to cover real
 * impressions and a failed Firebase check. The last test looks at the log itself: when it writes
 * and how it stores names.
 */
#include "AdsWorld.h"
#include "ads/TQ_EventHandler.h"

namespace {

class Analytics : public AdsWorldTest {
protected:
    /// The manager with analytics ready, without starting the ad network.
    void Ready(std::shared_ptr<TQ_AdsSetting> s = Settings()) {
        Start(std::move(s));
        // No time is run here, so the start-up routine does not get to do this. Both sides are
        // switched on: the handler's flags, which let it send, and the services that receive.
        TQ_EventHandler::FireBaseInitialized.store(true);
        TQ_EventHandler::GAInitialized = true;
        world.Service<platform::LocalFirebaseAnalytics>()->SetAnalyticsCollectionEnabled(true);
        world.Service<platform::GameAnalytics>()->Initialize();
    }
};

// 5000 micros divided by 1,000,000 is 0.005. The nearest single-precision number, widened to
// double, is 0.004999999888241291, so the comparison can be exact, and a division done in double
// would fail it.
TEST_F(Analytics, APaidReportOf5000MicrosIsWorthItsSinglePrecisionQuotient) {
    EXPECT_EQ(TQ_EventHandler::RevenueValue(5000), 0.004999999888241291);
    // RevenueValue works without a manager; the report below reads the settings, so the manager is
    // started first.
    Ready();
    TQ_EventHandler::ReportRevenue_Admob(
        {5000, "EUR"},
        ImpressionData("ca-app-pub-1111111111111111/2000000000", AdFormat::Interstitial));
    const auto events = LoggedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].service, "firebase");
    EXPECT_EQ(events[0].name, "ad_impression");
    // The whole parameter object is compared, so an extra or renamed parameter fails as well as a
    // wrong value.
    EXPECT_EQ(events[0].params,
              (nlohmann::json{{"ad_platform", "Admob"},
                              {"ad_source", "Simple Admob"},
                              {"ad_unit_name", "ca-app-pub-1111111111111111/2000000000"},
                              {"ad_format", "Admob_Interstitial"},
                              {"value", 0.004999999888241291},
                              {"currency", "EUR"}}));
}

// Runs the real start-up, lets the banner pay and then shows a rewarded ad. Comparing the full
// list means that each of the two must report once, the banner first.
TEST_F(Analytics, EveryFormatsPaidImpressionIsReportedAgainstItsLastRequestedUnit) {
    Start();
    Seconds(7);  // the banner shows and pays
    TQ_AdsManager::ShowRewardedAd([](bool) {}, "Unlock");
    Seconds(0.2);
    std::vector<std::string> formats;
    for (const auto& e : LoggedEvents()) {
        if (e.name == "ad_impression") {
            formats.push_back(e.params["ad_format"]);
            EXPECT_GT(e.params["value"].get<double>(), 0.0);
            EXPECT_EQ(e.params["currency"], "USD");
        }
    }
    EXPECT_EQ(formats, (std::vector<std::string>{"Admob_Banner", "Admob_Rewarded"}));
}

// The settings switch and the ready flag of both services, followed by the expected result for
// each. Rows are filled by position, so reordering these members would silently change what they
// mean.
struct Gate {
    const char* name;
    bool sendFirebase;
    bool sendGa;
    bool firebaseReady;
    bool gaReady;
    bool reachesFirebase;
    bool reachesGa;
};

class EventGates : public Analytics, public ::testing::WithParamInterface<Gate> {};

// For FirebaseNotReady both switches are on but Firebase's flag is off, so X must appear under
// gameanalytics and not under firebase.
TEST_P(EventGates, ANamedEventReachesEachServiceOnlyWhenItIsReadyAndSwitchedOn) {
    const Gate& g = GetParam();
    auto s = Settings();
    s->SendFireBaseEvent = g.sendFirebase;
    s->SendGAEvent = g.sendGa;
    Ready(s);
    // Ready has just set both flags, so the row's values must come after it. The services stay
    // initialised, which leaves the handler's own checks as the thing under test.
    TQ_EventHandler::FireBaseInitialized.store(g.firebaseReady);
    TQ_EventHandler::GAInitialized = g.gaReady;
    TQ_EventHandler::Event("X");
    EXPECT_EQ(WasSent("firebase", "X"), g.reachesFirebase);
    EXPECT_EQ(WasSent("gameanalytics", "X"), g.reachesGa);
}

// The first row has everything on. Each of the others turns off one of the four inputs, so a
// failing row points to one condition.
const Gate kGates[] = {
    {"Both", true, true, true, true, true, true},
    {"GameAnalyticsOnly", false, true, true, true, false, true},
    {"FirebaseOnly", true, false, true, true, true, false},
    {"FirebaseNotReady", true, true, false, true, false, true},
    {"GameAnalyticsNotReady", true, true, true, false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, EventGates, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests the two conditions separately: the first report finds Firebase ready but the switch off,
// the second finds the switch on but Firebase not ready.
TEST_F(Analytics, NoRevenueIsSentBeforeFirebaseIsReadyOrWhenSwitchedOff) {
    auto s = Settings();
    s->SendFireBasePaidEvent = false;
    Ready(s);
    TQ_EventHandler::ReportRevenue_Admob({5000, "USD"}, ImpressionData("u", AdFormat::Banner));
    // Changes the settings the manager holds now, so that only the missing readiness can stop the
    // next report.
    manager().Setting->SendFireBasePaidEvent = true;
    TQ_EventHandler::FireBaseInitialized.store(false);
    TQ_EventHandler::ReportRevenue_Admob({5000, "USD"}, ImpressionData("u", AdFormat::Banner));
    EXPECT_TRUE(LoggedEvents().empty());
}

TEST_F(Analytics, LevelAndModeEventsAndTheAdTypeMapping) {
    Ready();
    TQ_EventHandler::LevelStartEvent(3);
    TQ_EventHandler::LevelFailEvent(4);
    TQ_EventHandler::ModeSelectionEvent("Guns");
    TQ_EventHandler::GAAdEvent(platform::GAAdAction::Show, platform::GAAdType::Interstitial,
                               "ReloadGun");
    const auto events = LoggedEvents();
    // Four calls give seven events, and the checks below go by position: 0 and 1 belong to the
    // level start, 3 to the level failure, 4 to the mode selection and 6 to the ad event.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].name, "LevelStart_Level_3");
    EXPECT_EQ(events[1].name, "LevelNum3");
    EXPECT_EQ(events[1].params["status"], "Start");
    EXPECT_EQ(events[3].params["status"], "Fail");
    EXPECT_EQ(events[4].name, "ModeSelected_Guns");
    EXPECT_EQ(events[6].params, (nlohmann::json{{"type", "ad"},
                                                {"action", "Show"},
                                                {"adType", "Interstitial"},
                                                {"adSdkName", "ADmob"},
                                                {"placement", "ReloadGun"}}));
    EXPECT_EQ(TQ_EventHandler::GaAdType(AdFormat::NativeAd), platform::GAAdType::Undefined);
    EXPECT_EQ(TQ_EventHandler::GaAdType(AdFormat::MREC), platform::GAAdType::MrecBanner);
}

TEST_F(Analytics, AFailedDependencyCheckLeavesFirebaseSilentForTheRun) {
    // Set before Start, so that the check made during start-up meets this outcome.
    world.Service<platform::LocalFirebaseAnalytics>()->SetDependencyOutcome(
        platform::DependencyStatus::UnavailableMissing);
    Start();
    UntilAdsLoaded();
    EXPECT_FALSE(TQ_EventHandler::FireBaseInitialized.load());
    EXPECT_TRUE(Sent("firebase").empty());
    // GameAnalytics must still get events, which shows that the start-up went on and the silence
    // is Firebase's alone.
    EXPECT_FALSE(Sent("gameanalytics").empty());
}

TEST_F(Analytics, AFrameWritesItsEventsInOneGoAndNamesAreBoundNotSpliced) {
    Ready();
    // The quote and bracket would end an SQL string and its statement if the name were pasted into
    // the text. Reading it back unchanged shows it was passed as a value.
    const std::string odd = "Robert'); DROP TABLE events;--";
    TQ_EventHandler::Event(odd);
    TQ_EventHandler::Event("Second");
    // Calls ReadAll directly because LoggedEvents flushes first and would hide that the events are
    // still waiting.
    EXPECT_TRUE(eventLog().ReadAll().empty()) << "nothing written before the frame ends";
    Frames(1);
    const auto events = eventLog().ReadAll();
    // Two events, each sent to both services, make four entries.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, odd);
    // The first and last entries carry the same frame number, so the whole batch belongs to one
    // frame.
    EXPECT_EQ(events[0].frame, events[3].frame);
}

}  // namespace
