/*
 * Tests how the ad adapter walks through a format's list of ids when loads fail, and how banners
 * and medium rectangles are shown, hidden and moved. Each test sets fill rules on the simulated
 * network, starts the manager and lets time pass, then compares the requested ids with the
 * settings and checks the slot's state or the events sent. Rules and settings have to be in place
 * before the start, since the first requests follow from it.
 */
#include "AdsWorld.h"

namespace {

class Waterfall : public AdsWorldTest {
protected:
    std::size_t FailedShows(const std::string& adType) {
        std::size_t n = 0;
        for (const auto& e : LoggedEvents()) {
            // The comparison adds 1 or 0, and the parameters are read only for events that are ad
            // events of this service.
            n += e.service == "gameanalytics" && e.name == "ad" &&
                 e.params["action"] == "FailedShow" && e.params["adType"] == adType;
        }
        return n;
    }
};

TEST_F(Waterfall, ThreeFailingBannersAreTriedInOrderThenDestroyedAndTriedAgainLater) {
    network().SetRule("banner", {0.0, 0.5});
    Start();
    // Three failures of 0.5 s each take 1.5 s, so the list has just run out and the follow-up has
    // not begun.
    Seconds(kAdsRequested + 1.6);
    EXPECT_EQ(Loads("banner"), Settings()->bannerIds);
    EXPECT_EQ(admob().slot(AdFormat::Banner).index, 0);
    EXPECT_EQ(admob().slot(AdFormat::Banner).handle, 0u);
    EXPECT_EQ(FailedShows("Banner"), 1u) << "only when the list is used up";
    EXPECT_TRUE(WasSent("firebase", "DestroyBannerAdFlouringId0"));
    Seconds(5);
    ASSERT_GE(Loads("banner").size(), 4u) << "the follow-up starts over";
    EXPECT_EQ(Loads("banner")[3], Settings()->bannerIds[0]);
}

TEST_F(Waterfall, AFailingFirstInterstitialGivesWayToTheSecondAndAShownOneStartsOver) {
    const auto s = Settings();
    network().SetRule(s->interstitialIds[0], {0.0, 0.5});
    Start(s);
    Seconds(31);
    EXPECT_EQ(Loads("interstitial"), s->interstitialIds);
    // One failure is counted here although the second id fills, whereas the banner test above
    // expects one for its whole list.
    EXPECT_EQ(FailedShows("Interstitial"), 1u);
    TQ_AdsManager::PlayInterstitialAd("Menu");
    EXPECT_TRUE(WasSent("firebase", "ShownInterstitialFlouringId1"));
    network().CloseShown();
    Seconds(0.1);
    EXPECT_EQ(Loads("interstitial").back(), s->interstitialIds[0]) << "back to the first id";
}

TEST_F(Waterfall, WithTestAdsEveryRequestUsesTheTestIdAndTheListsLengthStillCounts) {
    auto s = Settings();
    s->TestAds = true;
    // Both entries of the list now ask for this one id, so a single rule fails them both, by 1.0 s
    // after the first request.
    network().SetRule("ca-app-pub-3940256099942544/1033173712", {0.0, 0.5});
    Start(s);
    Seconds(kAdsRequested + 1.2);
    EXPECT_EQ(Loads("interstitial"),
              std::vector<std::string>(2, "ca-app-pub-3940256099942544/1033173712"));
    EXPECT_EQ(admob().slot(AdFormat::Interstitial).index, 0)
        << "the second failure ends the list of two";
    EXPECT_EQ(Loads("rewarded").front(), "ca-app-pub-3940256099942544/5224354917");
}

TEST_F(Waterfall, AnEmptyIdOrAnEmptyListMakesNoRequest) {
    auto s = Settings();
    s->rewardedIds = {""};
    s->interstitialIds.clear();
    Start(s);
    UntilAdsLoaded();
    EXPECT_TRUE(Loads("rewarded").empty());
    EXPECT_TRUE(Loads("interstitial").empty());
    // The banner's request shows that the start-up did reach the point of asking for ads.
    EXPECT_EQ(Loads("banner").size(), 1u);
}

TEST_F(Waterfall, TheMediumRectangleIsRequestedOnDemandAndShownWhenLoaded) {
    Start();
    UntilAdsLoaded();
    EXPECT_TRUE(Loads("mrec").empty()) << "never preloaded";
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::ShowMREC();
    EXPECT_EQ(Loads("mrec").size(), 1u) << "the second call meanwhile does nothing";
    // Already true while the ad is loading: the flag says that the rectangle is wanted, not that
    // it can be seen.
    EXPECT_TRUE(admob().slot(AdFormat::MREC).shown);
    Seconds(0.6);
    int visible = 0;
    network().ForEachVisibleView([&](const platform::SimulatedAdNetwork::Ad& ad) {
        // Counted by format, because a banner may be visible at the same time.
        visible += ad.format == platform::AdFormat::MREC;
    });
    EXPECT_EQ(visible, 1);
    TQ_AdsManager::DestroyMREC();
    EXPECT_TRUE(WasSent("firebase", "DestroyMRECFlouringId0"));
}

TEST_F(Waterfall, AShownBannerIsNotShownTwiceAndComesBackAfterAHideWithoutARequest) {
    Start();
    Seconds(7);
    ASSERT_TRUE(admob().slot(AdFormat::Banner).shown);
    // Taken before the calls, to show that hiding and showing reuse the loaded view.
    const std::size_t loads = Loads("banner").size();
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::HideBanner();
    EXPECT_FALSE(admob().slot(AdFormat::Banner).shown);
    TQ_AdsManager::ShowBanner();
    EXPECT_TRUE(admob().slot(AdFormat::Banner).shown);
    EXPECT_EQ(Loads("banner").size(), loads);
    EXPECT_EQ(Sent("firebase").back(), "BannerShownFlouringId0");
}

TEST_F(Waterfall, RepositioningTheBannerToItsOwnPlaceLeavesTheViewButTheMrecAlwaysMoves) {
    Start();
    Seconds(7);
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
    EXPECT_EQ(manager().Setting->BannerPos, AdScreenPosition::Bottom);
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Top);
    // Stays -1 if no view is visible. The last view visited wins, so this is read before the
    // medium rectangle comes up; anchor 0 is the top.
    int bannerAnchor = -1;
    network().ForEachVisibleView(
        [&](const platform::SimulatedAdNetwork::Ad& ad) { bannerAnchor = ad.anchor; });
    EXPECT_EQ(bannerAnchor, 0);
    TQ_AdsManager::ShowMREC();
    Seconds(0.6);
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::TopLeft);
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::Center);
    EXPECT_EQ(manager().Setting->MrecPos, AdScreenPosition::Center);
}

}  // namespace
