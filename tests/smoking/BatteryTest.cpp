/*
 * Checks the battery behind pipes and vapes: how fast it drains, when it counts as empty and what
 * a reload brings back. The fixture spawns the handler that belongs to the parameter, so the same
 * tests run for both kinds against one battery bar and one reload button. Time moves in simulated
 * frames. A battery that has run out sets isReload and shows the button, and the reload test calls
 * both the item's Reload and the panel's ReloadSmokingPanel to undo that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "SmokingWorld.h"
#include "support/CaseNames.h"

namespace {

struct BatteryKind {
    const char* name;
    WeaponType kind;
};

// GoogleTest finds this by argument lookup and prints the kind's name instead of its raw bytes.
void PrintTo(const BatteryKind& k, std::ostream* out) {
    *out << k.name;
}

/// Pipes and vapes run the same battery on their own fields of the controller.
class ABatteryItem : public SmokingWorld, public ::testing::WithParamInterface<BatteryKind> {
protected:
    SS_BatteryInhaleItem& Item(float inhaleSpeed = 40, float maximum = 600) {
        if (GetParam().kind == WeaponType::Pipes) {
            return BatteryItem<SS_PipeHandler>(inhaleSpeed, maximum);
        }
        return BatteryItem<SS_VapeHandler>(inhaleSpeed, maximum);
    }
    /// Game seconds until the reload button shows, stepping frame by frame.
    double SecondsUntilEmpty(double atMost) {
        // Stops at atMost even if the button stays hidden, so a battery that does not drain fails
        // the comparison instead of hanging the test.
        double played = 0;
        while (!reloadPipe->activeSelf() && played < atMost) {
            world.Step(kFrame);
            played += kFrame;
        }
        return played;
    }
};

TEST_P(ABatteryItem, AFullBatteryLasts1281OverItsRateIdle) {
    SS_BatteryInhaleItem& item = Item();
    EXPECT_NEAR(batteryBar->sizeDelta.x, MS_GameManger::kFullBattery, 0.2f) << "full";
    // The controller's idle rate is 10: 128.1 s.
    const double lasted = SecondsUntilEmpty(200) + kFrame;
    EXPECT_NEAR(lasted, 128.1, 0.05);
    EXPECT_TRUE(item.isReload);
    EXPECT_LE(batteryBar->sizeDelta.x, 0);
}

TEST_P(ABatteryItem, DrawingWithoutPauseDrainsItInHalfTheTime) {
    // The huge maximum keeps the meter from filling, so the draw lasts as long as the battery:
    // 1281 / 20 = 64.05 s at the doubled rate.
    SS_BatteryInhaleItem& item = Item(/*inhaleSpeed=*/1, /*maximum=*/1e9f);
    Hold();
    const double lasted = SecondsUntilEmpty(200) + kFrame;
    EXPECT_NEAR(lasted, 64.05, 0.05);
    EXPECT_TRUE(item.isReload);
}

TEST_P(ABatteryItem, TheDoubleRateAppliesOnlyWhileADrawIsPossible) {
    SS_BatteryInhaleItem& item = Item(/*inhaleSpeed=*/100, /*maximum=*/500);
    Hold();
    Seconds(1.1);  // full after 1 s
    ASSERT_TRUE(item.isComplete);
    // _drainPer keeps the item's base rate; the doubling shows in the controller's field.
    EXPECT_FLOAT_EQ(item._drainPer, 10);
    // A reference, so the later checks read the controller's live value.
    float& rate = GetParam().kind == WeaponType::Pipes ? controller->pipeBatteryDrainPer
                                                       : controller->vapeBatteryDrainPer;
    EXPECT_FLOAT_EQ(rate, 10) << "emptying after a full draw, with the finger down";
    Release();
    Seconds(1);
    Hold();
    Frames(3);
    EXPECT_FLOAT_EQ(rate, 20) << "a new draw";
}

TEST_P(ABatteryItem, EmptyItBlocksTheDrawAndAReloadMakesItWorkAtOnce) {
    SS_BatteryInhaleItem& item = Item();
    // Just past the 128.1 s a full battery lasts idle.
    Seconds(129);
    ASSERT_TRUE(item.isReload);
    EXPECT_TRUE(reloadPipe->activeSelf());
    Hold();
    Seconds(0.5);
    EXPECT_LE(item._updateLength, 0) << "an empty battery draws nothing";
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 0);
    Release();
    Frames(2);
    item.Reload();
    ui->ReloadSmokingPanel();
    Frames(2);
    EXPECT_FALSE(item.isReload);
    EXPECT_FALSE(reloadPipe->activeSelf());
    EXPECT_NEAR(batteryBar->sizeDelta.x, MS_GameManger::kFullBattery, 0.5f);
    Hold();
    Seconds(0.5);
    EXPECT_GT(item._updateLength, 0);
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 1);
}

TEST_P(ABatteryItem, ItsOwnRateTakesThePlaceOfTheControllers) {
    SS_BatteryInhaleItem& item = Item();
    // Set before the reload, after which the item runs at the new rate: 1281 / 25 = 51.24 s.
    item.ownDrainPer = 25;
    item.Reload();
    EXPECT_FLOAT_EQ(item._drainPer, 25);
    const double lasted = SecondsUntilEmpty(200) + kFrame;
    EXPECT_NEAR(lasted, 1281.0 / 25, 0.05);
}

TEST_P(ABatteryItem, TheBreathLastsTheDrawAndTheSmokeFollowsIt) {
    SS_BatteryInhaleItem& item = Item();
    Hold();
    Seconds(1);
    EXPECT_TRUE(Playing(SS_SoundManager::kInhale));
    EXPECT_FALSE(item.smokeUp->isPlaying());
    Release();
    Frames(3);
    EXPECT_FALSE(Playing(SS_SoundManager::kInhale));
    EXPECT_EQ(Plays(SS_SoundManager::kExhale), 1);
    EXPECT_TRUE(item.smokeUp->isPlaying());
    EXPECT_TRUE(item.smokeDown->isPlaying());
}

TEST_P(ABatteryItem, WhileTheModuleLoadsTheBatteryHoldsButTheEmptyCheckRuns) {
    SS_BatteryInhaleItem& item = Item();
    MS_GameManger::LoadingOn = true;
    const float width = batteryBar->sizeDelta.x;
    Hold();
    Seconds(1);
    EXPECT_FLOAT_EQ(batteryBar->sizeDelta.x, width);
    EXPECT_GT(item._updateLength, 0) << "the meter follows the finger";
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 0);
    // The battery is on hold and would not get here by itself, so the bar is flattened by hand.
    // The item then has to notice the empty width even while loading.
    batteryBar->sizeDelta.x = 0;
    Frames(2);
    EXPECT_TRUE(item.isReload);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ABatteryItem,
                         ::testing::Values(BatteryKind{"pipe", WeaponType::Pipes},
                                           BatteryKind{"vape", WeaponType::Vapes}),
                         NamedAsPrinted());

}  // namespace
