#include <gtest/gtest.h>

#include "app/BackNavigation.h"
#include "app/Game.h"
#include "engine/Trace.h"
#include "engine/World.h"

using app::BackNavigation;

namespace {

constexpr double kFrame = 1.0 / 60;

/// The real game's scenes: 0 the main menu, 1 the item selection, 2 the gameplay screen.
class BackNavigationTest : public ::testing::Test {
protected:
    static app::GameOptions Options() {
        app::GameOptions options;
        options.contentDir = PRANK_CONTENT_DIR;
        options.memoryPrefs = true;
        return options;
    }
    BackNavigationTest() : game(Options()) {
        game.Start();
        back.Observe();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world().Step(kFrame);
            back.Observe();
        }
    }
    void Load(int scene) {
        world().LoadScene(scene);
        Frames(2);
    }
    engine::World& world() { return game.world(); }

    app::Game game;
    BackNavigation back{game.world()};
};

TEST_F(BackNavigationTest, ReturnsToTheScenesCameFromAndStopsAtTheFirst) {
    EXPECT_EQ(back.Back(), BackNavigation::Result::Nothing);
    EXPECT_EQ(world().activeSceneIndex(), 0);

    Load(1);
    EXPECT_EQ(back.trail(), std::vector<int>{0});
    EXPECT_EQ(back.Back(), BackNavigation::Result::WentBack);
    EXPECT_EQ(world().activeSceneIndex(), 0);
    EXPECT_TRUE(back.trail().empty());
    EXPECT_EQ(back.Back(), BackNavigation::Result::Nothing);
}

TEST_F(BackNavigationTest, OnTheGameplayScreenItPressesLeave) {
    Load(1);
    Load(2);
    EXPECT_EQ(back.trail(), (std::vector<int>{0, 1}));
    world().trace().Clear();

    EXPECT_EQ(back.Back(), BackNavigation::Result::ClickedLeave);
    ASSERT_EQ(world().trace().Count("ui.click"), 1u);
    EXPECT_EQ(world().trace().Named("ui.click")[0].data["object"], BackNavigation::kLeavePath);
    Frames(60);
    // Leave goes to the item selection, already on the trail: the trail is cut there, so the
    // next back returns to the main menu rather than to the gameplay screen.
    EXPECT_EQ(world().activeSceneIndex(), 1);
    EXPECT_EQ(back.trail(), std::vector<int>{0});
    EXPECT_EQ(back.Back(), BackNavigation::Result::WentBack);
    EXPECT_EQ(world().activeSceneIndex(), 0);
}

}  // namespace
