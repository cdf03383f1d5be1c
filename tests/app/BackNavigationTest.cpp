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
    BackNavigationTest() : game(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) {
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
    /// Presses back and runs a second of frames.
    BackNavigation::Result Back() {
        world().trace().Clear();
        const BackNavigation::Result result = back.Back();
        Frames(60);
        return result;
    }
    /// The one button clicked since the last press of back.
    std::string Clicked() {
        const auto clicks = world().trace().Named("ui.click");
        return clicks.size() == 1 ? clicks[0].data["object"].get<std::string>() : "";
    }
    engine::World& world() { return game.world(); }

    app::Game game;
    BackNavigation back{game.world()};
};

TEST_F(BackNavigationTest, GoesFromGameplayToTheItemSelectionToTheMainMenuAndThenQuits) {
    Load(1);
    Load(2);
    EXPECT_EQ(back.trail(), (std::vector<int>{0, 1}));

    EXPECT_EQ(Back(), BackNavigation::Result::ClickedBack);
    EXPECT_EQ(Clicked(), "Canvas/Gameplay/Leave") << "the gameplay screen's own leave button";
    EXPECT_EQ(world().activeSceneName(), "WeaponsSelection");
    // Back on the trail: the trail is cut there, so back never returns to the gameplay screen.
    EXPECT_EQ(back.trail(), std::vector<int>{0});

    EXPECT_EQ(Back(), BackNavigation::Result::ClickedBack);
    EXPECT_EQ(Clicked(), "Canvas/Back") << "the item selection's own back button";
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
    EXPECT_TRUE(back.trail().empty());

    EXPECT_EQ(Back(), BackNavigation::Result::Quit);
    EXPECT_EQ(world().activeSceneName(), "MainMenu") << "quitting is the caller's";
}

TEST_F(BackNavigationTest, AScreenReachedWithoutTheMenusGoesBackToTheMainMenu) {
    world().LoadScene(2);
    world().Step(kFrame);
    // A scene without a back button of its own and nothing on the trail.
    engine::GameObject* leave = world().FindWithTag(BackNavigation::kBackTag);
    ASSERT_NE(leave, nullptr);
    leave->tag("Untagged");
    BackNavigation fresh(world());
    fresh.Observe();

    EXPECT_EQ(fresh.Back(), BackNavigation::Result::WentBack);
    EXPECT_EQ(world().activeSceneIndex(), 0);
}

}  // namespace
