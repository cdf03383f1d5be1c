/*
 * Tests the components that ask for ads when their object appears, changes or is pressed. Most
 * build an object as a template, set its fields and then hand it to the world, because the
 * component acts as soon as it is adopted. The trigger tests read the order of the ad calls from
 * the world's trace, which records a call even when no ad comes of it. The rewarded button tests
 * instead watch its look as time passes, since it changes only at timed checks.
 */
#include "AdsWorld.h"
#include "ads/ADsCaller.h"
#include "ads/AdCallerReload.h"
#include "ads/MS_AdsCaller.h"
#include "ads/TQ_RewardedButton.h"
#include "ads/TQ_Testing.h"
#include "engine/Button.h"
#include "engine/Image.h"

namespace {

class Triggers : public AdsWorldTest {
protected:
    std::vector<std::string> AdCalls() const {
        std::vector<std::string> calls;
        for (const auto& e : world.trace().Entries()) {
            // Matches the prefix only. The network's own entries are named adnet and stay out, so
            // the list holds what the game asked for and not what the network did.
            if (e.event.rfind("ads.", 0) == 0) {
                calls.push_back(e.event);
            }
        }
        return calls;
    }
};

TEST_F(Triggers, AReloadPanelInTheGapHidesTheBannerAndBringsItBackAtTheBottom) {
    Start();
    Seconds(7);
    // Drops the entries from start-up, so the lists below begin with what the panel causes.
    world.trace().Clear();
    engine::GameObject& panel = world.CreateTemplate("Panel");
    panel.AddComponent<AdCallerReload>().adPlacement = "ReloadGun";
    world.Adopt(panel);
    EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ads.interstitial", "ads.banner.hide"}));
    EXPECT_FALSE(admob().slot(AdFormat::Banner).shown);
    // Switching the panel off is what restores the banner. The trace is not cleared in between, so
    // the expected list repeats the first two calls before the three new ones.
    panel.SetActive(false);
    EXPECT_EQ(AdCalls(),
              (std::vector<std::string>{"ads.interstitial", "ads.banner.hide", "ads.mrec.hide",
                                        "ads.banner.show", "ads.banner.position"}));
    EXPECT_TRUE(admob().slot(AdFormat::Banner).shown);
    EXPECT_FALSE(network().showing()) << "no interstitial during the gap";
}

TEST_F(Triggers, WithDontShowAdTheReloadPanelOnlyHidesAndRestoresTheBanner) {
    Start();
    engine::GameObject& panel = world.CreateTemplate("Panel");
    // With this switch on, the same sequence is expected without the leading ads.interstitial
    // entry.
    panel.AddComponent<AdCallerReload>().dontShowAd = true;
    world.Adopt(panel);
    panel.SetActive(false);
    EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ads.banner.hide", "ads.mrec.hide",
                                                   "ads.banner.show", "ads.banner.position"}));
}

TEST_F(Triggers, AnAdsCallerAsksOnlyWhenItsSwitchIsOn) {
    Start();
    engine::GameObject& off = world.CreateTemplate("Off");
    // Another switch is on here but not the interstitial one, so no ad call may be traced.
    off.AddComponent<ADsCaller>().ShowBigBanner = true;
    world.Adopt(off);
    EXPECT_TRUE(AdCalls().empty());
    engine::GameObject& on = world.CreateTemplate("On");
    auto& caller = on.AddComponent<ADsCaller>();
    caller.ShowInterstital = true;
    caller.adPlacement = "Pick";
    world.Adopt(on);
    ASSERT_EQ(world.trace().Count("ads.interstitial"), 1u);
    EXPECT_EQ(world.trace().Named("ads.interstitial")[0].data["placement"], "Pick");
}

TEST_F(Triggers, TheBannerNoteWritesBothLinesThreeSecondsOnAndAsksForNoAd) {
    Start();
    engine::GameObject& o = world.CreateTemplate("Note");
    auto& note = o.AddComponent<MS_AdsCaller>();
    note.isUp = note.isDown = true;
    world.Adopt(o);
    // The two waits straddle the delay: nothing at 2.9 s, both lines by 3.1 s.
    Seconds(2.9);
    EXPECT_FALSE(world.log().Contains(".....Ad will show on top"));
    Seconds(0.2);
    EXPECT_TRUE(world.log().Contains(".....Ad will show on top"));
    EXPECT_TRUE(world.log().Contains(".....Ad will show on bottom"));
    EXPECT_TRUE(AdCalls().empty());
}

TEST_F(Triggers, TheTestButtonsRewardedCallTakesAnEmptyPlacementAndToastsTheOutcome) {
    Start();
    // The rewarded ad must be loaded before the call, or there would be nothing on screen to
    // close.
    UntilAdsLoaded();
    auto& testing = world.CreateObject("Tests").AddComponent<TQ_Testing>();
    testing.ShowRewarded();
    EXPECT_TRUE(WasSent("firebase", "ShownRewarded"));
    // Closing the ad here leaves the reward unearned, so the toast has to report that it was not
    // completed.
    network().CloseShown();
    Seconds(1);
    EXPECT_EQ(Toasts().back(), "Rewarded Ad NOT Completed");
}

class RewardedButton : public AdsWorldTest {
protected:
    // Builds a button with an icon below it and a badge below the icon, and keeps pointers for the
    // checks. The icon is designed red and the loading colour is grey, so the red channel alone
    // tells the looks apart: 1.0 as designed, 0.5 while loading.
    TQ_RewardedButton& Make(bool clockwise = false) {
        engine::GameObject& o = world.CreateTemplate("Unlock");
        button = &o.AddComponent<engine::Button>();
        engine::GameObject& iconObject = world.CreateTemplate("Icon", &o.transform());
        icon = &iconObject.AddComponent<engine::Image>();
        icon->color = engine::Color{1, 0, 0, 1};
        badge = &world.CreateTemplate("Badge", &iconObject.transform());
        auto& b = o.AddComponent<TQ_RewardedButton>();
        b.adIconImage = icon;
        b.loadingIconColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
        b.clockWiseLoadingIconRotation = clockwise;
        world.Adopt(o);
        return b;
    }
    // Null until Make has run. The objects belong to the world, so these pointers must not be
    // deleted.
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* badge = nullptr;
};

TEST_F(RewardedButton, LoadingLookUntilAnAdIsReadyThenTheDesignedLook) {
    auto s = Settings();
    s->DisableRewardedBtnifAdIsNotAvailable = true;
    Start(s);
    Make();
    // One frame is enough for the first check, which finds no ad because the network has not
    // started yet.
    Frames(1);
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FLOAT_EQ(icon->color.r, 0.5f);
    EXPECT_FLOAT_EQ(icon->transform().localRotation(), 10.0f) << "10 degrees a frame";
    UntilAdsLoaded();
    EXPECT_FALSE(button->interactable) << "the look changes only at a check";
    Seconds(0.1);  // the check 2.5 s after the first finds the ad loaded
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FLOAT_EQ(icon->color.r, 1.0f);
    EXPECT_FLOAT_EQ(icon->transform().localRotation(), 0.0f);
}

TEST_F(RewardedButton, ClockwiseItTurnsTheOtherWay) {
    Start();
    Make(true);
    Frames(2);
    // Two frames at 10 degrees each, with the sign reversed for clockwise.
    EXPECT_FLOAT_EQ(icon->transform().localRotation(), -20.0f);
}

TEST_F(RewardedButton, AfterAPressTheLookHoldsForThreeSeconds) {
    auto s = Settings();
    s->DisableRewardedBtnifAdIsNotAvailable = true;
    Start(s);
    UntilAdsLoaded();
    auto& b = Make();
    // The first check runs in this frame and finds the ad, giving the available state that the
    // pause must then preserve.
    Frames(1);
    ASSERT_TRUE(b.adAvailable());
    // Asked of the manager directly, with no click on the button, so the pause must follow from
    // the ad being shown.
    TQ_AdsManager::ShowRewardedAd([](bool) {}, "Unlock");  // the ad is used up on screen
    Seconds(2.9);
    EXPECT_TRUE(b.adAvailable()) << "no check while paused";
    // Brings the total to 5.5 s, which is the 3 s pause plus one 2.5 s interval between checks.
    Seconds(2.6);
    EXPECT_FALSE(b.adAvailable()) << "the next check after the pause";
}

}  // namespace
