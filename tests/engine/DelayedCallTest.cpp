/*
 * Exercises calls scheduled by name with Invoke, and the moment at which a scene load takes
 * effect. Recorder components write into a journal that the test owns, and the tests step the
 * world by fixed amounts and then read the journal, the log or the active scene. Scenes come from
 * CodeScenes, whose functions fill the world when it builds a scene. A load asked for from outside
 * game code is done on return, while one asked for by running game code waits until that code has
 * finished.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Trace.h"

using engine::World;
using enginetest::Recorder;

namespace {

// Matches the whole entry, so it counts only a Recorder that was given the name "r".
int Pings(const std::vector<std::string>& journal) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), "r:Ping"));
}

/// A scene source with named scenes built by code.
class CodeScenes : public engine::SceneSource {
public:
    // The position in this list is the scene's build index, so the order of push_back decides what
    // LoadScene(0) and LoadScene(1) mean.
    std::vector<std::pair<std::string, std::function<void(World&)>>> scenes;
    int SceneCount() const override { return static_cast<int>(scenes.size()); }
    std::string SceneName(int i) const override {
        return i >= 0 && i < SceneCount() ? scenes[static_cast<std::size_t>(i)].first : "";
    }
    // Of two scenes with the same name the first is found; a name not in the list gives -1.
    int SceneIndex(const std::string& name) const override {
        for (int i = 0; i < SceneCount(); ++i) {
            if (scenes[static_cast<std::size_t>(i)].first == name)
                return i;
        }
        return -1;
    }
    void Build(World& world, const std::string& name) override {
        scenes[static_cast<std::size_t>(SceneIndex(name))].second(world);
    }
};

// Asks for the load from inside Update, in the middle of a frame, while its own object is still
// being updated.
struct Loader : engine::Component {
    ENGINE_COMPONENT(Loader)
public:
    void Update() override { world().LoadScene(1); }
};

}  // namespace

TEST(DelayedCall, RunsOnTheFirstFrameAtOrAfterItsTime) {
    World world;
    std::vector<std::string> journal;
    Recorder& r = world.CreateObject("A").AddComponent<Recorder>(journal, "r");
    // As a double, 0.4f is about 0.400000006, slightly more than twenty steps of 0.02, so an exact
    // comparison would slip to frame 21.
    r.Invoke("Ping", 0.4f);
    EXPECT_TRUE(r.IsInvoking("Ping"));
    int frames = 0;
    // The limit of 100 frames ends the loop even if the call never runs.
    while (Pings(journal) == 0 && frames < 100) {
        world.Step(0.02);
        ++frames;
    }
    // 20 frames of 0.02 s sum to 0.4 only within rounding: the call still lands on frame 20.
    EXPECT_EQ(frames, 20);
    EXPECT_NEAR(world.time().time(), 0.4, 1e-9);
    EXPECT_FALSE(r.IsInvoking("Ping"));
    // A further second of frames shows that the call ran once and does not repeat.
    world.Run(1.0, 0.02);
    EXPECT_EQ(Pings(journal), 1);
}

TEST(DelayedCall, StillRunsWhileItsObjectIsInactive) {
    World world;
    std::vector<std::string> journal;
    engine::GameObject& object = world.CreateObject("A");
    Recorder& r = object.AddComponent<Recorder>(journal, "r");
    r.Invoke("Ping", 0.1f);
    object.SetActive(false);
    world.Run(0.2, 0.02);
    EXPECT_EQ(Pings(journal), 1);
}

TEST(DelayedCall, IsDroppedWithItsObject) {
    World world;
    std::vector<std::string> journal;
    engine::GameObject& object = world.CreateObject("A");
    object.AddComponent<Recorder>(journal, "r").Invoke("Ping", 0.1f);
    // One frame brings the time to 0.02 s, so the call due at 0.1 s is still waiting when its
    // object is destroyed.
    world.Step(0.02);
    world.Destroy(object);
    world.Run(0.5, 0.02);
    EXPECT_EQ(Pings(journal), 0);
}

TEST(DelayedCall, IsDroppedWithItsScene) {
    World world;
    auto scenes = std::make_shared<CodeScenes>();
    std::vector<std::string> journal;
    scenes->scenes.push_back(
        {"First", [&](World& w) {
             w.CreateObject("A").AddComponent<Recorder>(journal, "r").Invoke("Ping", 0.1f);
         }});
    scenes->scenes.push_back({"Second", [](World& w) { w.CreateObject("B"); }});
    world.SetSceneSource(scenes);
    world.LoadScene(0);
    world.Step(0.02);
    world.LoadScene("Second");
    world.Run(0.5, 0.02);
    EXPECT_EQ(Pings(journal), 0);
    EXPECT_EQ(world.activeSceneName(), "Second");
}

TEST(DelayedCall, CancelByNameLeavesTheOthers) {
    World world;
    std::vector<std::string> journal;
    Recorder& r = world.CreateObject("A").AddComponent<Recorder>(journal, "r");
    r.Invoke("Ping", 0.1f);
    // Both calls fall due at the same moment, so only the name can tell them apart when one is
    // cancelled.
    r.Invoke("Add", 0.1f);
    r.CancelInvoke("Ping");
    world.Run(0.2, 0.02);
    EXPECT_EQ(Pings(journal), 0);
    EXPECT_FALSE(r.IsInvoking("Add"));
}

TEST(DelayedCall, UnknownOperationIsAnErrorInTheLog) {
    World world;
    std::vector<std::string> journal;
    world.CreateObject("A").AddComponent<Recorder>(journal, "r").Invoke("NoSuchThing", 0);
    // Steps past the due time, so a count of one also rules out a second report for the same call.
    world.Step(0.02);
    ASSERT_EQ(world.log().Errors().size(), 1u);
    EXPECT_NE(world.log().Errors()[0].find("Recorder.NoSuchThing"), std::string::npos);
}

TEST(Scenes, LoadByIndexAndNameKeepsOnlySurvivors) {
    World world;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->scenes.push_back({"Menu", [](World& w) {
                                  w.CreateObject("MenuRoot");
                                  w.DontDestroyOnLoad(w.CreateObject("Manager"));
                              }});
    scenes->scenes.push_back({"Play", [](World& w) { w.CreateObject("PlayRoot"); }});
    world.SetSceneSource(scenes);
    world.LoadScene(0);
    // No Step is needed before looking: between frames the load is complete when LoadScene
    // returns.
    EXPECT_NE(world.FindPath("MenuRoot"), nullptr);
    world.LoadScene("Play");
    EXPECT_EQ(world.FindPath("MenuRoot"), nullptr);
    EXPECT_NE(world.FindPath("Manager"), nullptr);
    EXPECT_NE(world.FindPath("PlayRoot"), nullptr);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.trace().Count("scene.load"), 2u);
    // There are only scenes 0 and 1, so index 7 is refused with an error and the scene already
    // loaded stays.
    world.LoadScene(7);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_FALSE(world.log().Errors().empty());
}

TEST(Scenes, LoadAskedDuringAFrameHappensAtItsEnd) {
    World world;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->scenes.push_back({"A", [](World& w) { w.CreateObject("a").AddComponent<Loader>(); }});
    scenes->scenes.push_back({"B", [](World& w) { w.CreateObject("b"); }});
    world.SetSceneSource(scenes);
    world.LoadScene(0);
    // A single frame both asks for the load and carries it out, so "B" is active as soon as Step
    // returns.
    world.Step(0.02);
    EXPECT_EQ(world.activeSceneName(), "B");
    EXPECT_EQ(world.FindPath("a"), nullptr);
}

namespace {
struct SceneSwitch : engine::Component {
    ENGINE_COMPONENT(SceneSwitch)
public:
    // Written through this after LoadScene, which is valid only because the component has not been
    // destroyed yet.
    bool after = false;
    void Go() {
        world().LoadScene(1);
        after = true;  // still alive: the load waits until this returns
    }
};
}  // namespace

TEST(Scenes, LoadAskedByGameCodeBetweenFramesWaitsUntilItReturns) {
    World world;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->scenes.push_back(
        {"A", [](World& w) { w.CreateObject("a").AddComponent<SceneSwitch>(); }});
    scenes->scenes.push_back({"B", [](World& w) { w.CreateObject("b"); }});
    world.SetSceneSource(scenes);
    world.LoadScene(0);
    SceneSwitch* s = world.FindPath("a")->GetComponent<SceneSwitch>();
    // The raw pointer s must not be used once scene "B" is in; the Ref can still be asked, and it
    // turns false when the component is destroyed.
    engine::Ref<SceneSwitch> ref(s);
    world.RunBetweenFrames([&] {
        s->Go();
        EXPECT_TRUE(ref) << "nothing is destroyed while game code runs";
        EXPECT_TRUE(s->after);
    });
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.activeSceneName(), "B");
}
