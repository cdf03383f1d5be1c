#include <gtest/gtest.h>

#include <string>

#include "ShippedMenus.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_RewardedButton.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "menus/MS_SelectionButtonHandler.h"

namespace {

/// A locked item's card in the shipped item selection: its ad badge tells whether a rewarded
/// ad is ready, and the shipped settings ask for the card to be shut while none is.
class RewardedItemCard : public ShippedMenus, public ::testing::Test {
protected:
    static constexpr WeaponType kKind = WeaponType::HandGun;
    static constexpr int kLocked = 2;
    static constexpr int kFree = 0;

    /// The list of hand guns shown, with no rewarded ad ever filling.
    void OpenWithoutAds() {
        Network().SetRule("rewarded", platform::FillRule{0.0});
        ToMainMenu();
        PickKind(kKind);
        // Past the first check and the tint's fade.
        Seconds(0.5);
        world().trace().Clear();
    }
    engine::Button& Card(int index) { return Part<engine::Button>(ItemCard(kKind, index)); }
    engine::Image& Face(int index) { return Part<engine::Image>(ItemCard(kKind, index)); }
    /// The alpha the card's face is drawn with.
    float Alpha(int index) { return Face(index).EffectiveAlpha(); }
    /// Runs frames until a rewarded ad is ready; false when none comes within a minute.
    bool UntilAnAdIsReady() {
        for (int i = 0; i < 60 * 60; ++i) {
            if (TQ_AdsManager::RewardedAdAvailable()) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
};

TEST_F(RewardedItemCard, WithoutAReadyAdIsShutAtHalfItsAlphaWhileAFreeOneStaysOpen) {
    OpenWithoutAds();
    ASSERT_TRUE(Shown(ItemCard(kKind, kLocked) + "/Locked"));
    ASSERT_FALSE(TQ_AdsManager::RewardedAdAvailable());
    EXPECT_FALSE(Card(kLocked).interactable);
    EXPECT_EQ(Face(kLocked).tint(), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(Alpha(kLocked), Face(kLocked).color.a * 0.5f);

    TapOn(ItemCard(kKind, kLocked));
    Seconds(1);
    EXPECT_TRUE(Placements("ads.rewarded").empty()) << "a shut card asked for an ad";
    EXPECT_TRUE(Toasts().empty());
    EXPECT_FALSE(Part<MS_SelectionButtonHandler>(ItemCard(kKind, kLocked)).isUnlocked);

    // A free item's card has no ad badge to shut it.
    EXPECT_TRUE(Card(kFree).interactable);
    EXPECT_EQ(Face(kFree).tint(), engine::Color::White());
    TapOn(ItemCard(kKind, kFree));
    EXPECT_EQ(MS_GameManger::GunId, kFree);
}

// Every id failed, nothing asks for an ad but the shut card's own check; the card opens at
// the first check after one has loaded, fading back to its own colour in 0.1 s; pressed, it
// fades to 0.8 of its alpha.
TEST_F(RewardedItemCard, OpensWhenAnAdLoadsAndFadesToItsPressedAlphaWhileHeld) {
    OpenWithoutAds();
    Network().SetRule("rewarded", platform::FillRule{1.0, 0.5});
    ASSERT_TRUE(UntilAnAdIsReady());
    const double loaded = Now();
    int frames = 0;
    while (!Card(kLocked).interactable && frames < 60 * 3) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(Card(kLocked).interactable) << "the card stayed shut with an ad ready";
    EXPECT_LE(Now() - loaded, 2.5 + kFrame) << "later than one check's interval";
    const float own = Face(kLocked).color.a;
    // The fade starts in the frame of the check and runs on the frames' real time.
    EXPECT_FLOAT_EQ(Alpha(kLocked), own * 0.5f);
    Frames(3);  // 0.05 s: half way
    EXPECT_NEAR(Alpha(kLocked), own * 0.75f, 1e-5f);
    Frames(3);
    EXPECT_EQ(Face(kLocked).tint(), engine::Color::White());

    Press(CentreOf(ItemCard(kKind, kLocked)));
    EXPECT_EQ(Face(kLocked).tint(), engine::Color::White());
    Frames(3);
    EXPECT_NEAR(Alpha(kLocked), own * 0.9f, 1e-5f);
    Frames(3);
    EXPECT_EQ(Face(kLocked).tint(), (engine::Color{1, 1, 1, 0.8f}));
    Release();
    EXPECT_EQ(Placements("ads.rewarded"),
              std::vector<std::string>{"UnlockedWeapon_3_From_HandGun"});
    EXPECT_TRUE(AdOnScreen());
}

// While the ad plays the checks resume and find none ready; the reward hides the badge, and
// the card, now the item's own, opens again.
TEST_F(RewardedItemCard, UnlockedWhileShutForTheNextAdItOpensAndPlays) {
    ToMainMenu();
    PickKind(kKind);
    ASSERT_TRUE(TQ_AdsManager::RewardedAdAvailable());
    Seconds(0.5);
    ASSERT_TRUE(Card(kLocked).interactable);
    TapOn(ItemCard(kKind, kLocked));
    ASSERT_TRUE(AdOnScreen());
    Network().SetRule("rewarded", platform::FillRule{0.0});
    Seconds(6);
    ASSERT_FALSE(Card(kLocked).interactable) << "no check shut the card during the ad";

    WatchAd();
    ASSERT_TRUE(Part<MS_SelectionButtonHandler>(ItemCard(kKind, kLocked)).isUnlocked);
    EXPECT_TRUE(Card(kLocked).interactable);
    Seconds(0.2);
    EXPECT_EQ(Face(kLocked).tint(), engine::Color::White());
    TapOn(ItemCard(kKind, kLocked));
    EXPECT_EQ(MS_GameManger::GunId, kLocked);
}

}  // namespace
