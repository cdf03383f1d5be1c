/*
 * Checks that the gameplay controller spawns the picked item from the right catalogue, shows the
 * panel for its kind and restarts it on reload. Spawn builds a controller on a template, fills in
 * its settings, its bars and a two-item catalogue, and then adopts it into the world, so
 * everything is in place before it starts. These tests run for cigarettes, pipes, vapes and
 * lighters. A last test leaves the spawning aside and checks how the battery bar's width follows
 * from its offset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SmokingWorld.h"
#include "engine/AssetLibrary.h"
#include "engine/ContentLoader.h"
#include "support/CaseNames.h"

namespace {

struct KindCase {
    const char* name;
    WeaponType kind;
    const char* prefab;  // the kind's shipped item 1
};

// Gives failure messages the kind's name instead of the struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

/// The gameplay controller playing a smoking kind from its catalogue, as the gameplay scene
/// has it: the item picked in the menus is spawned, started and reloaded through the
/// controller.
class TheController : public SmokingWorld, public ::testing::WithParamInterface<KindCase> {
protected:
    TheController() : assets_(PRANK_CONTENT_DIR) {}

    // Writes the index on the prefab's root, so each call has to yield a prefab of its own: for
    // pipes, vapes and lighters Spawn loads the same file as item 1 and as item 0.
    std::shared_ptr<const engine::Prefab> Load(const std::string& file, int index) {
        engine::ContentLoader loader(world, assets_);
        auto prefab = loader.LoadPrefab("prefabs/smoking/" + file + ".json");
        prefab->root()->GetComponent<SS_SmokingItem>()->itemIndex = index;
        return prefab;
    }

    /// A controller of the scene's start whose catalogue for the kind holds the shipped item
    /// at index 1 and a decoy at index 0.
    MS_GameManger& Spawn(int gunId) {
        engine::GameObject& holder = world.CreateTemplate("Gameplay");
        auto& game = holder.AddComponent<MS_GameManger>();
        game.Testing = true;
        game.Guntype = static_cast<int>(GetParam().kind);
        // With Testing on, the item to spawn is picked here: 1 for the shipped item, 7 for one the
        // catalogue lacks.
        game.DemoTest = gunId;
        game.cigaretteInhaleMeter = cigaretteMeter;
        game.pipeInhaleMeter = pipeMeter;
        game.pipeBattery = batteryBar;
        // Pipes and vapes share one meter and one battery bar, as they also share the pipe panel.
        game.vapeInhaleMeter = pipeMeter;
        game.vapeBattery = batteryBar;
        game.lighterBattery = fuel;
        game.pipeBatteryDrainPer = 10;
        game.vapeBatteryDrainPer = 10;
        game.lighterBatteryDrainPer = 10;
        game.cigaretteDrainPer = 10;
        // The red cigarette is the decoy for cigarettes. The other kinds replace it below with
        // their own prefab at index 0, so both entries are of the kind being played.
        std::vector<std::shared_ptr<const engine::Prefab>> catalogue = {Load("classic_red", 0),
                                                                        Load(GetParam().prefab, 1)};
        if (GetParam().kind == WeaponType::Pipes || GetParam().kind == WeaponType::Vapes ||
            GetParam().kind == WeaponType::Lighters) {
            catalogue[0] = Load(GetParam().prefab, 0);
        }
        switch (GetParam().kind) {
            case WeaponType::Ciggrates:
                game.cigarettes = catalogue;
                break;
            case WeaponType::Pipes:
                game.pipes = catalogue;
                break;
            case WeaponType::Vapes:
                game.vapes = catalogue;
                break;
            default:
                game.lighters = catalogue;
                break;
        }
        world.Adopt(holder);
        Frames(2);
        return game;
    }

private:
    engine::AssetLibrary assets_;
};

TEST_P(TheController, SpawnsThePickedItemAndShowsItsPanel) {
    MS_GameManger& game = Spawn(1);
    engine::Component* item = game.currentItem();
    ASSERT_NE(item, nullptr);
    const auto* smoking = dynamic_cast<SS_SmokingItem*>(item);
    ASSERT_NE(smoking, nullptr);
    EXPECT_EQ(smoking->itemIndex, 1);
    EXPECT_EQ(smoking->itemType, GetParam().kind);
    const engine::GameObject* panel =
        GetParam().kind == WeaponType::Ciggrates  ? ui->gamePlayCigarette.Get()
        : GetParam().kind == WeaponType::Lighters ? ui->gamePlayLighter.Get()
                                                  : ui->gamePlayPipe.Get();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_P(TheController, AnItemItDoesNotHaveIsMissedWithoutAWord) {
    // The catalogue ends at index 1, so 7 matches nothing: no item and no error.
    MS_GameManger& game = Spawn(7);
    EXPECT_EQ(game.currentItem(), nullptr);
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_P(TheController, ItsReloadGivesTheItemAFreshStartAndHidesTheLightersButton) {
    MS_GameManger& game = Spawn(1);
    auto* item = dynamic_cast<SS_SmokingItem*>(game.currentItem());
    ASSERT_NE(item, nullptr);
    // Shown by hand first, so that a reload which hides it can be told from one that leaves it
    // alone.
    reloadLighter->SetActive(true);
    world.trace().Clear();
    game.ReloadGun();
    if (GetParam().kind == WeaponType::Lighters) {
        EXPECT_FALSE(reloadLighter->activeSelf());
        EXPECT_EQ(fuel->fillAmount(), 1);
    } else {
        EXPECT_TRUE(reloadLighter->activeSelf()) << "other kinds leave the lighter's button";
    }
    // The cast gives null for an item that is not an inhale item, and the check is then skipped.
    if (auto* inhale = dynamic_cast<SS_InhaleItem*>(item)) {
        EXPECT_FALSE(inhale->isReload);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TheController,
                         ::testing::Values(KindCase{"cigarettes", WeaponType::Ciggrates,
                                                    "black_clove"},
                                           KindCase{"pipes", WeaponType::Pipes, "meerschaum"},
                                           KindCase{"vapes", WeaponType::Vapes, "box_mod"},
                                           KindCase{"lighters", WeaponType::Lighters, "jet_torch"}),
                         NamedAsPrinted());

class TheBatteryBar : public SmokingWorld {};

TEST_F(TheBatteryBar, IsItsOffsetPastAFullWidthAndKeepsItsHeight) {
    // The full width is 640.5, so an offset of -100.5 leaves 540 and -640.5 leaves 0. At -700 the
    // sum would be -59.5 and is held at 0.
    controller->PipeBatteryBar(-100.5f);
    EXPECT_FLOAT_EQ(controller->PipeBatteryBar(), 540);
    EXPECT_FLOAT_EQ(batteryBar->sizeDelta.y, 40);
    controller->VapeBatteryBar(-640.5f);
    EXPECT_FLOAT_EQ(controller->VapeBatteryBar(), 0);
    controller->PipeBatteryBar(-700);
    EXPECT_FLOAT_EQ(controller->PipeBatteryBar(), 0) << "flat, never narrower than nothing";
}

}  // namespace
