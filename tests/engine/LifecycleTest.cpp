/*
 * Drives a World through Step, SetActive, enabled, Destroy and SetApplicationPaused and checks
 * which component hooks run, in what order and how often. In the hook-order tests Recorder
 * components share one journal vector, to which they append lines such as "a:Awake", and the test
 * compares that journal. Hooks can run inside the call that causes them as well as during Step, so
 * the place of each check between two calls is part of what it proves. Destruction is also watched
 * through Ref handles, which must read empty once their object is gone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Trace.h"

using engine::World;
using enginetest::Recorder;

namespace {

// The colon pins the match to the start of the hook name, so "Update" does not pick up a line
// ending in "LateUpdate". The end is open: "OnD" would match both OnDisable and OnDestroy.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& line : journal) {
        if (line.find(":" + hook) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

Recorder& AddRecorder(World&, engine::GameObject& object, std::vector<std::string>& journal,
                      const std::string& label) {
    return object.AddComponent<Recorder>(journal, label);
}

struct Spawner : engine::Component {
    ENGINE_COMPONENT(Spawner)
public:
    std::vector<std::string>* journal = nullptr;
    bool done = false;
    void Update() override {
        if (!done) {
            // Set before the spawn so that later updates add no second child.
            done = true;
            auto& child = world().CreateObject("spawned");
            // Awake and OnEnable run inside AddComponent, while the recorder has no journal yet,
            // so they leave no line. That is why "s:added" is the first entry the test expects.
            auto& r = child.AddComponent<Recorder>();
            r.journal = journal;
            r.label = "s";
            r.Note("added");
        }
    }
};

struct Pausable : engine::Component {
    ENGINE_COMPONENT(Pausable)
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};
}  // namespace

TEST(Lifecycle, RunTimeObjectIsCreatedEnabledThenStartedBeforeItsFirstUpdate) {
    World world;
    std::vector<std::string> journal;
    world.Step(0.02);
    engine::GameObject& object = world.CreateObject("A");
    AddRecorder(world, object, journal, "a");
    // No step lies between AddComponent and this check, so both hooks must have run inside the
    // call.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    world.Step(0.02);
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[2], "a:Start");
    EXPECT_EQ(journal[3], "a:Update");
    EXPECT_EQ(Only(journal, "Start").size(), 1u);
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    World world;
    std::vector<std::string> journal;
    world.CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
    world.Step(0.02);  // Spawner starts and spawns in its Update
    EXPECT_EQ(journal, (std::vector<std::string>{"s:added"}));
    world.Step(0.02);
    // Start and the first Update come together in the second step; neither ran in the step that
    // created the object.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:added", "s:Start", "s:Update"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    World world;
    std::vector<std::string> journal;
    engine::GameObject& object = world.CreateObject("A");
    // Deactivated before the component is added, since adding to an active object would wake it at
    // once.
    object.SetActive(false);
    AddRecorder(world, object, journal, "a");
    world.Step(0.02);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Two activations give two OnEnable lines but a single Awake.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST(Lifecycle, DisabledComponentIsNeitherStartedNorUpdated) {
    World world;
    std::vector<std::string> journal;
    Recorder& r = AddRecorder(world, world.CreateObject("A"), journal, "a");
    // Awake and OnEnable have already run here, but Start is still owed. The owed Start must wait
    // until the component is enabled again.
    r.enabled(false);
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_TRUE(Only(journal, "Start").empty());
    EXPECT_TRUE(Only(journal, "Update").empty());
    r.enabled(true);
    world.Step(0.02);
    EXPECT_EQ(Only(journal, "Start").size(), 1u);
    EXPECT_EQ(Only(journal, "Update").size(), 1u);
}

TEST(Lifecycle, DestroyedObjectReadsEmptyAndIsNeverCalledAgain) {
    World world;
    std::vector<std::string> journal;
    engine::GameObject& parent = world.CreateObject("P");
    engine::GameObject& child = world.CreateObject("C", &parent.transform());
    Recorder& r = AddRecorder(world, child, journal, "c");
    engine::Ref<Recorder> ref(&r);
    engine::Ref<engine::GameObject> childRef(&child);
    world.Step(0.02);
    // Drops the lines from waking and the first frame, leaving only what the destruction adds.
    journal.clear();

    // Destroying the parent takes the child with it. The handles are empty and the closing hooks
    // have run before any further step.
    world.Destroy(parent);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(world.FindPath("P/C"), nullptr);
}

TEST(Lifecycle, DelayedDestroyHappensAtItsTime) {
    World world;
    engine::GameObject& object = world.CreateObject("A");
    engine::Ref<engine::GameObject> ref(&object);
    // Four steps reach 0.08 s, short of the 0.1 s delay, so the object is still there; the fifth
    // reaches it.
    world.Destroy(object, 0.1f);
    for (int i = 0; i < 4; ++i) {
        world.Step(0.02);
    }
    EXPECT_TRUE(ref);
    world.Step(0.02);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponents) {
    World world;
    auto& active = world.CreateObject("on").AddComponent<Pausable>();
    auto& inactiveObject = world.CreateObject("off");
    auto& inactive = inactiveObject.AddComponent<Pausable>();
    inactiveObject.SetActive(false);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(active.seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(inactive.seen.empty());
    EXPECT_EQ(world.trace().Count("app.pause"), 2u);
}
