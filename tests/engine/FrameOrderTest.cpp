/*
 * Pins the order of the phases within a frame. A world system and a component note each phase they
 * are called in, and the journal of two frames is compared as a whole. Both are created without
 * arguments, so they reach the journal through a global pointer, which must be set before the
 * world runs.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::World;

namespace {

std::vector<std::string>* gJournal = nullptr;

struct PhaseSystem : engine::WorldSystem {
    void FixedStep(float) override { gJournal->push_back("physics"); }
    void DispatchPointer() override { gJournal->push_back("pointer"); }
    void Advance(float, float) override { gJournal->push_back("tweens"); }
    void Render() override { gJournal->push_back("render"); }
    void ObjectRemoved(engine::GameObject&) override { gJournal->push_back("destroyed"); }
};

struct PhaseProbe : engine::Component {
    ENGINE_COMPONENT(PhaseProbe)
public:
    static void Describe(engine::Describer& d) {
        Component::Describe(d);
        // Invoke finds operations by their described name; without this line the call in Start
        // would be refused.
        d.Method("Delayed", &PhaseProbe::Delayed);
    }
    // Leaves one piece of work for each later phase, so that phases with nothing else to do still
    // appear in the journal.
    void Start() override {
        gJournal->push_back("start");
        Invoke("Delayed", 0);
        StartCoroutine(Waits());
        world().mainThread().Post([] { gJournal->push_back("posted"); });
        world().Destroy(world().CreateObject("doomed"));
    }
    void FixedUpdate() override { gJournal->push_back("fixed"); }
    void Update() override { gJournal->push_back("update"); }
    void Delayed() { gJournal->push_back("delayed"); }
    engine::Routine Waits() {
        co_await engine::NextFrame();
        gJournal->push_back("routine");
    }
};

}  // namespace

TEST(FrameOrder, PhasesRunInTheOneDocumentedOrder) {
    std::vector<std::string> journal;
    gJournal = &journal;
    World world;
    world.AddSystem<PhaseSystem>();
    world.CreateObject("probe").AddComponent<PhaseProbe>();
    // Frame 1: nothing has started at the physics step; the call due at once runs in this
    // frame's delayed phase; the routine waits for the next frame.
    world.Step(0.02);
    // Start's work was done once, so this frame adds only the resumed routine, and FixedUpdate now
    // runs ahead of the physics step.
    world.Step(0.02);
    const std::vector<std::string> expected = {
        "physics", "pointer", "start",   "update", "delayed", "tweens", "posted", "destroyed",
        "render",  //
        "fixed",   "physics", "pointer", "update", "routine", "tweens", "render"};
    EXPECT_EQ(journal, expected);
    gJournal = nullptr;
}
