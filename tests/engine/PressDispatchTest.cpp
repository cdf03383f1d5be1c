/*
 * Tests how pointer input turns into down, drag and up hooks on the components of the object under
 * the pointer. Events are fed in screen coordinates and a world step then handles them in the
 * order fed, going through the main camera when one is active. Probes append what they hear to a
 * shared journal, which is compared with the expected sequence. The target is settled when the
 * pointer goes down and keeps the press until release, wherever the pointer moves, unless it is
 * deactivated or destroyed first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Vector2;
using engine::World;

namespace {

/// Writes the presses it hears into a shared journal as "label:Down", "label:Drag", "label:Up".
class PressProbe : public engine::Component {
    ENGINE_COMPONENT(PressProbe)
public:
    PressProbe() = default;
    // Keeps a pointer to the caller's journal, so the journal has to stay alive for as long as
    // hooks can arrive.
    PressProbe(std::vector<std::string>& journalIn, std::string labelIn)
        : journal(&journalIn), label(std::move(labelIn)) {}

    std::vector<std::string>* journal = nullptr;
    std::string label;
    // Called after "Down" is noted, so a callback that deactivates its own object still leaves
    // that entry in the journal.
    std::function<void(PressProbe&)> whenDown;

    void OnMouseDown() override {
        Note("Down");
        if (whenDown) {
            whenDown(*this);
        }
    }
    void OnMouseDrag() override { Note("Drag"); }
    void OnMouseUp() override { Note("Up"); }

private:
    // Needs a journal: a default-built probe has a null one and must be given one before a hook
    // reaches it.
    void Note(const char* what) { journal->push_back(label + ":" + what); }
};

/// What the journal holds after a press, two held frames and a release heard by `labels`.
std::vector<std::string> FullPress(const std::vector<std::string>& labels) {
    std::vector<std::string> out;
    // Hooks form the outer loop because every component hears one hook before any hears the next:
    // {"L1", "L2"} gives L1:Down, L2:Down, L1:Drag, L2:Drag and so on, eight entries. No labels
    // give an empty journal.
    for (const char* hook : {"Down", "Drag", "Drag", "Up"}) {
        for (const std::string& label : labels) {
            out.push_back(label + ":" + hook);
        }
    }
    return out;
}

/// A world with physics and pressable boxes.
class PressScene {
public:
    World world;
    std::vector<std::string> journal;

    PressScene() { engine::InstallPhysics(world); }

    // The box is centred on `at`, so it reaches half of `size` to each side.
    GameObject& Target(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
        GameObject& object = world.CreateObject(name);
        object.transform().position(at);
        object.AddComponent<BoxCollider2D>().size = size;
        return object;
    }
    PressProbe& Probe(GameObject& object, const std::string& label) {
        return object.AddComponent<PressProbe>(journal, label);
    }
    // Four steps: the first delivers the down, the next two a drag each, the last the up. The
    // third step has no new event, which shows that holding alone is enough for a drag.
    void Press(Vector2 screen, Vector2 releaseAt) {
        world.input().FeedPointerDown(screen);
        world.Step(0.02);
        world.input().FeedPointerMove(releaseAt);
        world.Step(0.02);
        world.Step(0.02);
        world.input().FeedPointerUp(releaseAt);
        world.Step(0.02);
    }
};

TEST(PressDispatch, APressThroughTheMainCameraReachesTheComponentsOfTheObjectUnderIt) {
    // The camera sees x 7.1875..12.8125 and y -5..5 on a 1080 x 1920 screen: one world unit is
    // 192 pixels. Left covers x 7.5..8.5, y 1.5..2.5; Right x 11.5..12.5, y -3.5..-2.5.
    struct Case {
        Vector2 screen;
        std::vector<std::string> heard;
    };
    // With the view centred on (10, 0), screen (156, 1344) maps to x = 10 + (156 - 540) / 192 = 8
    // and y = (1344 - 960) / 192 = 2, the middle of Left. For the two near misses, x = 50 gives
    // 7.45, short of 7.5, and y = 1450 gives 2.55, past 2.5.
    const Case cases[] = {
        {{156, 1344}, FullPress({"L1", "L2"})},
        {{70, 1430}, FullPress({"L1", "L2"})},  // near Left's top-left corner
        {{50, 1344}, {}},                       // just left of Left
        {{156, 1450}, {}},                      // just above Left
        {{924, 384}, FullPress({"R1"})},        // R2 is disabled
        {{540, 960}, {}},                       // the view's centre, (10, 0)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen (" << c.screen.x << ", " << c.screen.y << ")");
        PressScene scene;
        GameObject& eye = scene.world.CreateObject("Main Camera");
        eye.tag("MainCamera");
        eye.transform().position({10, 0, -10});
        eye.AddComponent<engine::Camera>();
        GameObject& left = scene.Target("Left", {8, 2});
        scene.Probe(left, "L1");
        scene.Probe(left, "L2");
        GameObject& right = scene.Target("Right", {12, -3});
        scene.Probe(right, "R1");
        // Shares its object and box with R1, so the press does hit the object and only this
        // component is passed over.
        scene.Probe(right, "R2").enabled(false);

        // Dragged far off the object: the press stays with it until released.
        scene.Press(c.screen, c.screen + Vector2{300, -500});
        EXPECT_EQ(scene.journal, c.heard);
    }
}

TEST(PressDispatch, WithoutAnActiveCameraTheScreenPointIsTheWorldPoint) {
    PressScene scene;
    GameObject& eye = scene.world.CreateObject("Off Camera");
    eye.transform().position({1000, 1000, -10});
    eye.AddComponent<engine::Camera>();
    eye.SetActive(false);
    scene.Probe(scene.Target("Button", {100, 200}, {50, 50}), "B");

    // The box covers x 75..125 and y 175..225. (130, 200) is 5 past its right edge and (110, 180)
    // is inside, so the two presses tell a hit from a miss without any scaling.
    scene.Press({130, 200}, {130, 200});
    EXPECT_TRUE(scene.journal.empty());
    scene.Press({110, 180}, {110, 180});
    EXPECT_EQ(scene.journal, FullPress({"B"}));
}

TEST(PressDispatch, OnlyTheTopMostOfOverlappingObjectsIsPressed) {
    PressScene scene;
    scene.Probe(scene.Target("Under", {0, 0}, {4, 4}), "Under");
    scene.Probe(scene.Target("Over", {0, 0}), "Over");
    // Under covers -2..2 and Over -0.5..0.5 on both axes. (0, 0) lies in both and only Over may
    // hear it; (1.5, 0) lies in Under alone, which proves that Under can be pressed at all.
    scene.Press({0, 0}, {0, 0});
    scene.Press({1.5f, 0}, {1.5f, 0});
    std::vector<std::string> expected = FullPress({"Over"});
    for (const std::string& line : FullPress({"Under"})) {
        expected.push_back(line);
    }
    EXPECT_EQ(scene.journal, expected);
}

TEST(PressDispatch, PressesSplitAcrossFramesAsThePointerMoved) {
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vector2 at;
    };
    const Vector2 on{0, 0};
    const Vector2 off{5, 5};
    struct Case {
        const char* name;
        // Each inner list is fed before a single step. An empty list is a frame without input,
        // which still steps the world.
        std::vector<std::vector<Event>> frames;
        std::vector<std::string> heard;
    };
    // In these cases a frame yields a drag only when the press is held through the whole of it.
    // Released and pressed again: frame 1 gives Down, frame 2 Up and Down with no Drag, frame 3
    // Drag, frame 4 Up.
    const Case cases[] = {
        {"tap within one frame", {{{Kind::Down, on}, {Kind::Up, on}}}, {"T:Down", "T:Up"}},
        {"press, hold, release",
         {{{Kind::Down, on}}, {}, {}, {{Kind::Up, on}}},
         {"T:Down", "T:Drag", "T:Drag", "T:Up"}},
        {"dragged off and released there",
         {{{Kind::Down, on}}, {{Kind::Move, off}}, {{Kind::Up, off}}},
         {"T:Down", "T:Drag", "T:Up"}},
        {"pressed beside it and slid over",
         {{{Kind::Down, off}}, {{Kind::Move, on}}, {{Kind::Up, on}}},
         {}},
        {"released and pressed again within one frame",
         {{{Kind::Down, on}}, {{Kind::Up, on}, {Kind::Down, on}}, {}, {{Kind::Up, on}}},
         {"T:Down", "T:Up", "T:Down", "T:Drag", "T:Up"}},
        {"held, then tapped again within one frame",
         {{{Kind::Down, on}}, {{Kind::Up, on}, {Kind::Down, on}, {Kind::Up, on}}},
         {"T:Down", "T:Up", "T:Down", "T:Up"}},
        {"released, then pressed beside it within one frame",
         {{{Kind::Down, on}}, {{Kind::Up, on}, {Kind::Down, off}}, {{Kind::Up, off}}},
         {"T:Down", "T:Up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressScene scene;
        // There is no camera, so the points in the table are world points: `on` is the centre of
        // the unit box and `off` is well outside it.
        scene.Probe(scene.Target("Target", on), "T");
        for (const auto& frame : c.frames) {
            for (const Event& e : frame) {
                switch (e.kind) {
                    case Kind::Down:
                        scene.world.input().FeedPointerDown(e.at);
                        break;
                    case Kind::Move:
                        scene.world.input().FeedPointerMove(e.at);
                        break;
                    case Kind::Up:
                        scene.world.input().FeedPointerUp(e.at);
                        break;
                }
            }
            scene.world.Step(0.02);
        }
        EXPECT_EQ(scene.journal, c.heard);
    }
}

TEST(PressDispatch, APressedObjectTakenAwayIsDroppedWithoutAWord) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& holder, GameObject& target)> takeAway;
    };
    // In the second case the target is active again before the world steps, so looking only at its
    // state in the next frame would miss the change; the deactivation itself has to end the press.
    const Case cases[] = {
        {"deactivated", [](World&, GameObject&, GameObject& t) { t.SetActive(false); }},
        {"deactivated and back before the next frame",
         [](World&, GameObject&, GameObject& t) {
             t.SetActive(false);
             t.SetActive(true);
         }},
        {"its parent deactivated", [](World&, GameObject& h, GameObject&) { h.SetActive(false); }},
        {"destroyed", [](World& w, GameObject&, GameObject& t) { w.Destroy(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressScene scene;
        GameObject& holder = scene.world.CreateObject("Holder");
        GameObject& target = scene.Target("Target", {0, 0});
        target.transform().SetParent(&holder.transform());
        scene.Probe(target, "T");

        scene.world.input().FeedPointerDown({0, 0});
        scene.world.Step(0.02);
        c.takeAway(scene.world, holder, target);
        scene.world.Step(0.02);
        // Brings the target back in the parent case; in the others the holder is already active.
        // The press must not resume with it, so the steps that follow add neither a Drag nor an
        // Up.
        holder.SetActive(true);
        scene.world.Step(0.02);
        scene.world.input().FeedPointerUp({0, 0});
        scene.world.Step(0.02);
        EXPECT_EQ(scene.journal, (std::vector<std::string>{"T:Down"}));
    }
}

TEST(PressDispatch, AComponentThatDeactivatesItsObjectWhenPressedSilencesTheRest) {
    PressScene scene;
    GameObject& target = scene.Target("Target", {0, 0});
    // The object goes inactive in the middle of handing out the down. Second, added later to the
    // same object, must not hear even that Down, and First gets no Drag or Up afterwards.
    scene.Probe(target, "First").whenDown = [](PressProbe& p) { p.gameObject().SetActive(false); };
    scene.Probe(target, "Second");
    scene.Press({0, 0}, {0, 0});
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"First:Down"}));
}

}  // namespace
