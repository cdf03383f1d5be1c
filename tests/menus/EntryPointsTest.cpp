/*
 * Checks the component types that other screens reach by type name or through a static Inst. The
 * fixture registers six folders of components in one world, and Make creates a component from its
 * type name on an object named alike. The tests then look at the names, at which instance is
 * published, and at what a destroyed bomb leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsRegistry.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BS_TimeBombHandler.h"
#include "bombs/BombsRegistry.h"
#include "colorpicker/ColorPickerRegistry.h"
#include "devices/DevicesRegistry.h"
#include "engine/ComponentRegistry.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "menus/MenusRegistry.h"
#include "smoking/SmokingRegistry.h"

namespace {

/// A world that knows the component types of the folders other screens call into.
class EntryPointsTest : public ::testing::Test {
protected:
    EntryPointsTest() {
        RegisterMenusComponents(world.registry());
        RegisterAdsComponents(world.registry());
        RegisterDevicesComponents(world.registry());
        RegisterBombsComponents(world.registry());
        RegisterSmokingComponents(world.registry());
        RegisterColorPickerComponents(world.registry());
    }

    /// A component made by its type name on an object of its own.
    engine::Component& Make(const std::string& type) {
        // ADD_FAILURE records an unknown type but does not stop the test, and a reference must
        // still be returned, so a PanelManager takes the place of the missing component.
        std::shared_ptr<engine::Component> c = world.registry().Create(type);
        if (!c) {
            ADD_FAILURE() << type << " is not registered";
            c = world.registry().Create("PanelManager");
        }
        return world.CreateObject(type).AddComponent(c);
    }

    engine::World world;
};

TEST_F(EntryPointsTest, EveryTypeIsKnownByItsName) {
    for (const char* type :
         {"PanelManager", "OnAnim", "OffAnim", "offObject", "SetStarting_pos",
          "BGSelectionButtonHandler", "TQ_AdsManager", "SoundManager", "HapticsManager",
          "BS_TimeBombHandler", "BS_BombHandler", "BS_SoundManager", "SS_SoundManager",
          "SS_LighterHandler", "SS_CigaretteHandler", "SS_PipeHandler", "ColorPickerAdvanced"}) {
        std::shared_ptr<engine::Component> c = world.registry().Create(type);
        // A fatal check, because the next line reads through the pointer.
        ASSERT_NE(c, nullptr) << type;
        EXPECT_STREQ(c->TypeName(), type);
    }
}

TEST_F(EntryPointsTest, EachPublishesTheLastOneCreated) {
    engine::Component& first = Make("BS_SoundManager");
    EXPECT_EQ(BS_SoundManager::Inst.Get(), &first);
    engine::Component& second = Make("BS_SoundManager");
    EXPECT_EQ(BS_SoundManager::Inst.Get(), &second);
}

TEST_F(EntryPointsTest, ABombThatIsDestroyedTakesItsObjectAlong) {
    BS_TimeBombHandler& timeBomb = static_cast<BS_TimeBombHandler&>(Make("BS_TimeBombHandler"));
    BS_BombHandler& grenade = static_cast<BS_BombHandler&>(Make("BS_BombHandler"));
    timeBomb._reloadBomb();
    grenade._reloadBomb();
    ASSERT_EQ(BS_TimeBombHandler::Inst.Get(), &timeBomb);
    ASSERT_EQ(BS_BombHandler::Inst.Get(), &grenade);
    timeBomb.BeDestroyed();
    grenade.BeDestroyed();
    // Inst has to be empty at once, while the objects are looked for only after a step of the
    // world. The lookup uses the type names because Make names each object after its type.
    EXPECT_FALSE(BS_TimeBombHandler::Inst);
    EXPECT_FALSE(BS_BombHandler::Inst);
    world.Step(0.02);
    EXPECT_EQ(world.FindPath("BS_TimeBombHandler"), nullptr);
    EXPECT_EQ(world.FindPath("BS_BombHandler"), nullptr);
}

}  // namespace
