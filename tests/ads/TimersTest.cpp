/*
 * Moves time along for the ads manager and checks when an interstitial is tried, shown or refused:
 * in the gap after launch or after a close, and when the auto-play or idle countdown runs out.
 * Settings are changed before Start, and Seconds then moves time on, so the waits of a test add up
 * to its time since launch. Two trace events are kept apart: "ads.interstitial" marks a try, an
 * "adnet" event with "show" marks an ad that reached the screen. A try inside the gap raises the
 * first count and leaves the second.
 */
#include "AdsWorld.h"

namespace {

class Timers : public AdsWorldTest {
protected:
    // The format is compared too, since the network reports shows of other formats through the
    // same event.
    std::size_t Shown() const {
        std::size_t n = 0;
        for (const auto& e : world.trace().Named("adnet")) {
            n += e.data["what"] == "show" && e.data["format"] == "interstitial";
        }
        return n;
    }
};

// An interstitial asked for at a time after launch: shown only once the gap is over.
struct GapCase {
    const char* name;
    int gap;
    double askAt;
    bool shows;
};

class GapAfterLaunch : public Timers, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapAfterLaunch, NoInterstitialBeforeTheGapHasRunOut) {
    auto s = Settings();
    s->InterAdGap = GetParam().gap;
    Start(s);
    Seconds(GetParam().askAt);
    // Read just before the request, so the last check compares before with after and needs no
    // fixed value.
    const bool armed = manager().canShowNextAppOpen();
    TQ_AdsManager::PlayInterstitialAd("Menu");
    // Short enough not to carry a case over its gap: 29.5 + 0.2 is still under 30.
    Seconds(0.2);
    EXPECT_EQ(Shown(), GetParam().shows ? 1u : 0u);
    if (!GetParam().shows) {
        EXPECT_EQ(manager().canShowNextAppOpen(), armed) << "a refused ad blocks nothing";
    }
}

// The first two cases close in on a gap of 30 from both sides. With a gap of 0, loading is all
// that is left to wait for, hence the 3 s.
const GapCase kGaps[] = {
    {"BeforeTheGap", 30, 29.5, false},
    {"RightAfterTheGap", 30, 30.1, true},
    {"LongAfter", 10, 60, true},
    {"ZeroGapOnceLoaded", 0, 3, true},
};

INSTANTIATE_TEST_SUITE_P(Table, GapAfterLaunch, ::testing::ValuesIn(kGaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timers, AClosedInterstitialStartsTheGapAgainFromItsClose) {
    Start();
    Seconds(31);
    TQ_AdsManager::PlayInterstitialAd("First");
    Seconds(5);
    ASSERT_EQ(Shown(), 1u);
    ASSERT_TRUE(network().CloseShown());
    Seconds(1);  // closed at 36 s; a new interstitial loads meanwhile
    EXPECT_FALSE(manager().adsGapOver);
    Seconds(28.5);
    // Asked at 65.5 s, 29.5 s after the close but 34.5 s after the show at 31 s. The refusal
    // proves that the gap counts from the close. "Later" comes at 66.7 s, 30.7 s after it.
    TQ_AdsManager::PlayInterstitialAd("TooSoon");
    Seconds(0.2);
    EXPECT_EQ(Shown(), 1u);
    Seconds(1);
    TQ_AdsManager::PlayInterstitialAd("Later");
    Seconds(0.2);
    EXPECT_EQ(Shown(), 2u);
    EXPECT_TRUE(WasSent("firebase", "ShownInterstitialLater"));
    EXPECT_FALSE(WasSent("firebase", "ShownInterstitialTooSoon"));
}

TEST_F(Timers, AfterTheGapWithNoAdLoadedAnInterstitialIsRequestedAndTheAppOpenBlocked) {
    network().SetRule("interstitial", {0.0, 0.5});
    Start();
    Seconds(31);
    // Preloading has already made requests, so the check is for one more than before.
    const std::size_t before = Loads("interstitial").size();
    ASSERT_TRUE(manager().canShowNextAppOpen());
    TQ_AdsManager::PlayInterstitialAd("Menu");
    EXPECT_EQ(Loads("interstitial").size(), before + 1);
    // Unlike a refusal inside the gap, a request made after it blocks the app open, even with no
    // ad on screen.
    EXPECT_FALSE(manager().canShowNextAppOpen());
    Seconds(3);
    EXPECT_EQ(Shown(), 0u) << "the request is not retried into a show";
}

TEST_F(Timers, TheAutoPlayInterstitialIsTriedOncePerReset) {
    auto s = Settings();
    s->AutoplayInterstitial = true;
    s->AutoAdTimer = 40;
    Start(s);
    Seconds(39.9);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 0u);
    Seconds(0.2);
    ASSERT_EQ(world.trace().Count("ads.interstitial"), 1u);
    EXPECT_EQ(world.trace().Named("ads.interstitial")[0].data["placement"], "AutoPlay");
    EXPECT_EQ(Shown(), 1u);
    // More than two further periods of 40 s, so a countdown that restarted by itself would show
    // here.
    Seconds(100);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 1u) << "stopped until the next reset";
    network().CloseShown();
    Seconds(40.2);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 2u) << "the close reset it";
}

TEST_F(Timers, WithAutoPlayOffTheCountdownNeverRuns) {
    auto s = Settings();
    s->AutoAdTimer = 1;
    Start(s);
    Seconds(10);
    // After ten times its length the countdown still holds its starting value.
    EXPECT_FLOAT_EQ(manager().AutoAdtimer, 1.0f);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 0u);
}

TEST_F(Timers, WithoutATouchTheIdleInterstitialIsTriedEveryIdleTime) {
    auto s = Settings();
    s->PlayIdleInterstital = true;
    s->IdleAdTime = 10;
    s->InterAdGap = 25;
    Start(s);
    // Each step is a little over the idle time, so tries fall just after 10, 20 and 30 s. The
    // first two lie inside the gap of 25 and still restart the count.
    Seconds(10.05);
    ASSERT_EQ(world.trace().Count("ads.interstitial"), 1u) << "just after 10 s";
    EXPECT_EQ(Shown(), 0u) << "still in the gap";
    EXPECT_TRUE(world.log().Contains("showing ad times ....."));
    Seconds(10.05);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 2u);
    Seconds(10.05);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 3u);
    EXPECT_EQ(Shown(), 1u) << "the third try came after the gap";
    EXPECT_EQ(world.trace().Named("ads.interstitial")[2].data["placement"], "IdleScreenAd");
}

TEST_F(Timers, AHeldFingerKeepsTheIdleCountAtZeroAndReleasingStartsItAgain) {
    auto s = Settings();
    s->PlayIdleInterstital = true;
    s->IdleAdTime = 5;
    Start(s);
    world.input().FeedPointerDown({540, 960});
    Seconds(20);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 0u);
    // Not compared with exactly zero: a little time may have been added since the last reset.
    EXPECT_LT(manager().IdleAdTimer, 0.05f);
    world.input().FeedPointerUp({540, 960});
    // Counted from the release: nothing at 4.9 s, a try by 5.1 s. The 20 s of holding add nothing.
    Seconds(4.9);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 0u);
    Seconds(0.2);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 1u);
}

}  // namespace

namespace {

// The idle and auto-play timers keep falling due under an interstitial the player has not
// closed: it stays on screen, nothing else is asked for meanwhile, and its close still starts
// the gap. (Asked for anyway, the ad on screen used to be destroyed and vanish unclosed.)
TEST_F(Timers, AnInterstitialOnScreenIsNeitherReplacedNorRemovedUntilItIsClosed) {
    auto s = Settings();
    s->AutoplayInterstitial = true;
    s->AutoAdTimer = 40;
    s->PlayIdleInterstital = true;
    s->IdleAdTime = 45;
    Start(s);
    Seconds(46);
    ASSERT_EQ(Shown(), 1u);
    ASSERT_TRUE(network().showing());
    // A replacement would also count as showing; the handle tells whether it is the same ad.
    const platform::AdHandle onScreen = network().showing()->handle;
    const std::size_t loads = Loads("interstitial").size();
    Seconds(200);
    // The first 46 s account for two tries, at 40 and 45 s, so at least two more must fall in the
    // 200 s.
    EXPECT_GE(world.trace().Count("ads.interstitial"), 4u) << "the timers fell due meanwhile";
    ASSERT_TRUE(network().showing());
    EXPECT_EQ(network().showing()->handle, onScreen);
    EXPECT_EQ(Shown(), 1u);
    EXPECT_EQ(Loads("interstitial").size(), loads) << "nothing asked for under it";
    ASSERT_TRUE(network().CloseShown());
    Seconds(1);
    EXPECT_FALSE(manager().adsGapOver) << "its close starts the gap";
    TQ_AdsManager::PlayInterstitialAd("RightAfter");
    Seconds(0.2);
    EXPECT_EQ(Shown(), 1u);
}

}  // namespace
