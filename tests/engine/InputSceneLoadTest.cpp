/*
 * Checks that a press begun in one scene is not seen by the next. Pointer events are fed first and
 * become visible at BeginFrame; SceneLoaded, called between the two or after them, cuts off what
 * came before. Most tests drive Input by hand in that order, and the last one checks that a World
 * makes the call itself when it loads a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/SceneSource.h"
#include "engine/World.h"

using engine::Input;
using engine::Vector2;

namespace {

constexpr Vector2 kHere{540, 960};

/// Two empty scenes, "First" and "Second".
class TwoScenes : public engine::SceneSource {
public:
    int SceneCount() const override { return 2; }
    std::string SceneName(int buildIndex) const override {
        return buildIndex == 0 ? "First" : buildIndex == 1 ? "Second" : "";
    }
    int SceneIndex(const std::string& name) const override {
        return name == "First" ? 0 : name == "Second" ? 1 : -1;
    }
    void Build(engine::World& world, const std::string& name) override {
        world.CreateObject(name + " root");
    }
};

/// Whether the frame sees any finger at all.
bool SeesAFinger(const Input& input) {
    // All four are asked because a release shows in GetMouseButtonUp when the button is no longer
    // held.
    return input.GetMouseButtonDown() || input.GetMouseButton() || input.GetMouseButtonUp() ||
           input.touchCount() > 0;
}

}  // namespace

TEST(PressAcrossASceneLoad, AFingerHeldWhenTheSceneLoadsIsNoFingerInTheNewScene) {
    Input input;
    input.FeedPointerDown(kHere);
    input.BeginFrame();
    ASSERT_TRUE(input.GetMouseButtonDown());

    input.SceneLoaded();
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "still held";
    input.FeedPointerMove({600, 900});
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "dragged";
    // This release ends the old press: it is not reported, but after it a new press counts again.
    input.FeedPointerUp({600, 900});
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "its release is not heard either";

    input.FeedPointerDown(kHere);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown()) << "the next press is an ordinary one";
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_EQ(input.touchCount(), 1);
    input.FeedPointerUp(kHere);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp());
}

TEST(PressAcrossASceneLoad, ATapFedBeforeTheLoadAndLatchedAfterItStaysBehind) {
    Input input;
    input.FeedPointerDown(kHere);
    input.FeedPointerUp(kHere);
    // The tap has not been latched by a BeginFrame yet, so the load must drop waiting events as
    // well as a held finger.
    input.SceneLoaded();
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input));
}

TEST(PressAcrossASceneLoad, AReleaseOfAnOldPressAndANewPressInOneFrameKeepTheNewOne) {
    Input input;
    input.FeedPointerDown(kHere);
    input.BeginFrame();
    input.SceneLoaded();
    input.FeedPointerUp(kHere);
    // The order within the frame matters: the old press is released first, so this one is new and
    // must be seen, without the old release showing up beside it.
    input.FeedPointerDown({100, 100});
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonUp());
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
}

TEST(PressAcrossASceneLoad, ATapThatEndedBeforeTheLoadLeavesNothingBehind) {
    Input input;
    input.FeedPointerDown(kHere);
    input.FeedPointerUp(kHere);
    input.BeginFrame();
    // No finger is down here, so there is no release to wait for; ignoring input until the next
    // release would swallow the press that follows.
    input.SceneLoaded();
    input.FeedPointerDown(kHere);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown()) << "a press after the load belongs to the new scene";
}

TEST(PressAcrossASceneLoad, TheWorldTellsItsInputOfEveryLoad) {
    engine::World world;
    world.SetSceneSource(std::make_shared<TwoScenes>());
    world.LoadScene(0);
    world.input().FeedPointerDown(kHere);
    world.Step(1.0 / 60);
    ASSERT_TRUE(world.input().GetMouseButton());

    world.LoadScene("Second");
    // The finger was never lifted, so without word of the load this frame would still show it as
    // held.
    world.Step(1.0 / 60);
    ASSERT_EQ(world.activeSceneName(), "Second");
    EXPECT_FALSE(SeesAFinger(world.input()));
}
