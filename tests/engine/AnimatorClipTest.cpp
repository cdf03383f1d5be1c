/*
 * Runs an animator through hand-computed clips and checks the poses, the state changes and the
 * errors raised for broken controllers. The fixture writes art and a prefab to content files; a
 * test then writes the controller, loads the prefab and moves time forward by calling Tick itself.
 * The tests share one controller, built in RigController, and the expected numbers below are
 * worked out from its keys and from the arm's rest position (3, 1). The refusal cases take that
 * same controller and spoil one place in it.
 */
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "engine/Animator.h"
#include "engine/ContentError.h"
#include "engine/PresentationComponents.h"
#include "engine/SpriteRenderer.h"
#include "engine/Trace.h"
#include "support/CaseNames.h"

using engine::Animator;
using engine::ContentError;
using engine::GameObject;
using nlohmann::json;

namespace {

// The two pictures are told apart in the tests by their path, so a test can see which sprite key
// is in force.
const char* kArtA = R"({"width": 100, "height": 100, "pixelsPerUnit": 100, "shapes": []})";
const char* kArtB = R"({"width": 200, "height": 100, "pixelsPerUnit": 100, "shapes": []})";

/// An animator on "Rig" with a child "Arm" that draws a sprite, as a prefab of its own.
const char* kRig = R"({"root": {"name": "Rig", "components": [
    {"type": "Animator", "fields": {"controller": "clips/rig.json"}}],
    "children": [{"name": "Arm", "position": [3, 1], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "art/a.json"}}]}]}})";

/// One clip of one second on the arm and the rig, and a state machine as a gun has it.
json RigController() {
    // Position keys are offsets from the rest pose: the key (1, 2) puts the arm at (4, 3). The
    // order of the transitions matters, since the first one that holds is taken: Locked, which
    // also needs Empty, stands before the plain Shot, or an empty gun would never lock. The
    // refusal cases reach into tracks, states and transitions by index, so inserting or reordering
    // entries here means changing those indices too.
    return json::parse(R"({
      "clips": {
        "Swing": {"length": 1, "tracks": [
          {"path": "Arm", "property": "localPosition", "keys": [
            {"time": 0, "value": [0, 0]},
            {"time": 0.5, "value": [1, 2], "ease": "OutQuad"},
            {"time": 1, "value": [0, 0]}]},
          {"property": "localRotation", "keys": [
            {"time": 0, "value": 0}, {"time": 1, "value": 90, "ease": "InQuad"}]},
          {"path": "Arm", "property": "localScale", "scaleBy": "Size", "keys": [
            {"time": 0, "value": 1}, {"time": 1, "value": 2}]},
          {"path": "Arm", "property": "color", "keys": [
            {"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]}]},
          {"path": "Arm", "property": "sprite", "keys": [
            {"time": 0, "value": "art/a.json"}, {"time": 0.6, "value": "art/b.json"}]}]},
        "Kick": {"length": 0.2, "tracks": [
          {"path": "Arm", "property": "localPosition", "keys": [
            {"time": 0, "value": [0, 0]}, {"time": 0.1, "value": [-1, 0]},
            {"time": 0.2, "value": [0, 0]}]}]},
        "Hum": {"length": 0.5, "tracks": [
          {"path": "Arm", "property": "activeSelf", "keys": [
            {"time": 0, "value": true}, {"time": 0.25, "value": false}]}]}
      },
      "states": [{"name": "Idle"}, {"name": "Swing", "clip": "Swing"},
                 {"name": "Shot", "clip": "Kick"}, {"name": "Locked", "clip": "Kick"},
                 {"name": "Reload", "clip": "Kick"}, {"name": "Glow", "clip": "Hum", "loop": true}],
      "defaultState": "Idle",
      "transitions": [
        {"from": "Any", "to": "Locked", "trigger": "Shoot", "flag": "Empty"},
        {"from": "Any", "to": "Shot", "trigger": "Shoot"},
        {"from": "Any", "to": "Reload", "trigger": "Reload"},
        {"from": "Shot", "to": "Idle", "atEnd": true},
        {"from": "Reload", "to": "Idle", "atEnd": true},
        {"from": "Idle", "to": "Glow", "flag": "Lit"},
        {"from": "Glow", "to": "Idle", "flag": "Lit", "is": false}]
    })");
}

// Leaves clips/rig.json unwritten on purpose: the prefab names that file, and a test must write
// the controller it wants before it loads the prefab.
class AnimatorClips : public enginetest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        engine::RegisterPresentationComponents(world_.registry());
        Write("art/a.json", kArtA);
        Write("art/b.json", kArtB);
        Write("prefabs/rig.json", kRig);
    }

    /// The rig, live, with the controller given and its first frame played (the default state
    /// entered). The world has no animator system: the test plays the frames itself.
    Animator& Rig(const json& controller = RigController()) {
        // Must come before LoadPrefab, because the prefab's Animator names this file and the
        // controller is checked during that load.
        Write("clips/rig.json", controller.dump());
        GameObject& rig = world_.Instantiate(*loader_->LoadPrefab("prefabs/rig.json")->root());
        Animator* animator = rig.GetComponent<Animator>();
        EXPECT_NE(animator, nullptr);
        // A frame of no length enters the default state without moving time on, so later ticks
        // count from zero.
        animator->Tick(0);
        return *animator;
    }
    static engine::Transform& Arm(Animator& a) { return *a.transform().Find("Arm"); }
};

// The ticks add up: 0.25 s, then 0.75 s, then 1.5 s, which is past the one-second clip.
TEST_F(AnimatorClips, KeyframesAndEasesGiveTheWorkedOutPoses) {
    Animator& rig = Rig();
    rig.SetFloat("Size", 2);
    rig.Play("Swing");
    engine::Transform& arm = Arm(rig);
    auto* sprite = arm.gameObject().GetComponent<engine::SpriteRenderer>();

    rig.Tick(0.25f);
    // Halfway to the second key on OutQuad: 1 - (1 - 0.5)^2 = 0.75 of (1, 2), from rest (3, 1).
    EXPECT_FLOAT_EQ(arm.localPosition().x, 3.75f);
    EXPECT_FLOAT_EQ(arm.localPosition().y, 2.5f);
    // InQuad over the whole second: 0.25^2 of 90 degrees.
    EXPECT_FLOAT_EQ(rig.transform().localRotation(), 5.625f);
    // Linear 1 -> 2 is 1.25 at a quarter; scaled by Size 2 the factor is 1 + 0.25 x 2.
    EXPECT_FLOAT_EQ(arm.localScale().x, 1.5f);
    // Red runs 1 to 0 and blue 0 to 1 over the second, so a quarter of the way gives 0.75 and
    // 0.25.
    EXPECT_FLOAT_EQ(sprite->color.r, 0.75f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.25f);
    EXPECT_EQ(sprite->sprite->path(), "art/a.json");

    rig.Tick(0.5f);  // 0.75 s: halfway back from (1, 2) to (0, 0), linearly
    // Half of (1, 2) added to the rest position: 3 + 0.5 and 1 + 1.
    EXPECT_FLOAT_EQ(arm.localPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(arm.localPosition().y, 2.0f);
    // InQuad at 0.75 s: 0.75 squared is 0.5625, times 90 degrees.
    EXPECT_FLOAT_EQ(rig.transform().localRotation(), 50.625f);
    EXPECT_EQ(sprite->sprite->path(), "art/b.json");  // held from its key at 0.6 s

    rig.Tick(0.75f);  // past the end: the last keys hold
    EXPECT_FLOAT_EQ(arm.localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(arm.localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(rig.transform().localRotation(), 90.0f);
    // The last scale key is 2, one above rest; Size 2 doubles that excess, giving 1 + 1 x 2.
    EXPECT_FLOAT_EQ(arm.localScale().x, 3.0f);

    // A state that moves none of it puts all of it back at rest.
    rig.Play("Idle");
    // Idle has no clip, so the poses checked next come from the animator undoing the tracks of
    // Swing, not from other keys.
    rig.Tick(0);
    EXPECT_EQ(arm.localPosition(), (engine::Vector3{3, 1, 0}));
    EXPECT_EQ(rig.transform().localRotation(), 0.0f);
    EXPECT_EQ(arm.localScale(), engine::Vector3::One());
    EXPECT_EQ(sprite->color, engine::Color::White());
    EXPECT_EQ(sprite->sprite->path(), "art/a.json");
}

TEST_F(AnimatorClips, EveryStateEnteredIsOnTheTrace) {
    // Comes before Rig(), because the first Idle entry is made by the tick inside it.
    world_.trace().KeepAll();
    Animator& rig = Rig();
    rig.SetTrigger("Shoot");
    rig.Tick(1.0f / 60);
    // Twelve frames of 1/60 s make up the 0.2 s of Kick, which takes the shot to its end and back
    // to Idle.
    for (int i = 0; i < 12; ++i) {
        rig.Tick(1.0f / 60);
    }
    std::vector<std::string> states;
    for (const auto& e : world_.trace().Named("animator.state")) {
        EXPECT_EQ(e.data["object"], "Rig");
        states.push_back(e.data["state"]);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Shot", "Idle"}));
}

TEST_F(AnimatorClips, ADisabledAnimatorPutsWhatItMovedBackAtRestAndStartsOverWhenEnabled) {
    Animator& rig = Rig();
    rig.SetTrigger("Shoot");
    rig.Tick(0);  // enters the shot at its start
    rig.Tick(0.1f);
    // At 0.1 s the Kick key is (-1, 0), so the arm stands at 3 - 1.
    ASSERT_FLOAT_EQ(Arm(rig).localPosition().x, 2.0f);
    // The rest pose is expected at once, with no tick in between.
    rig.enabled(false);
    EXPECT_FLOAT_EQ(Arm(rig).localPosition().x, 3.0f);
    rig.enabled(true);
    // Had the shot been resumed at 0.1 s, this would bring it to 0.15 s, still short of its 0.2 s
    // end. Finding Idle therefore shows that the machine began again from its default state.
    rig.Tick(0.05f);
    EXPECT_EQ(rig.currentState(), "Idle");
}

// ---- the state machine ------------------------------------------------------------------

struct TransitionCase {
    const char* name;
    const char* from;  // the state played first
    // Values for the controller's "Empty" and "Lit" flags, set in every case, false as well as
    // true.
    bool empty;
    bool lit;
    const char* trigger;  // set before the frame; "" for none
    float seconds;        // the frame's length
    const char* expected;
    bool triggerLeft;  // still set after the frame
};

// Google Test finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* out) {
    *out << c.name;
}

// Each row is one frame. The lengths are chosen around the clips: 0.2 s just ends Kick and 0.19 s
// does not, while 5 s in Locked goes far past Kick's end yet stays, as no atEnd transition leaves
// Locked. The 2 s in Glow are four rounds of its 0.5 s clip. Where the trigger is "", the last
// column is not checked.
const TransitionCase kTransitions[] = {
    {"a shot from idle recoils", "Idle", false, false, "Shoot", 0.01f, "Shot", false},
    {"the last shot locks", "Idle", true, false, "Shoot", 0.01f, "Locked", false},
    {"a shot ends at its clip's length", "Shot", false, false, "", 0.2f, "Idle", false},
    {"a shot goes on before its end", "Shot", false, false, "", 0.19f, "Shot", false},
    {"a locked slide stays locked", "Locked", true, false, "", 5.0f, "Locked", false},
    {"a reload unlocks it", "Locked", true, false, "Reload", 0.01f, "Reload", false},
    {"a shot during a shot starts it over", "Shot", false, false, "Shoot", 0.01f, "Shot", false},
    {"a trigger nothing waits for stays set", "Idle", false, false, "Wave", 0.01f, "Idle", true},
    {"a flag leads to a looping state", "Idle", false, true, "", 0.01f, "Glow", false},
    {"the flag cleared leads back", "Glow", false, false, "", 0.01f, "Idle", false},
    {"a looping state plays on", "Glow", false, true, "", 2.0f, "Glow", false},
};

class AnimatorTransitions : public AnimatorClips,
                            public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitions, TakeTheFirstTransitionWhoseConditionsHold) {
    const TransitionCase& c = GetParam();
    Animator& rig = Rig();
    // State, flags and trigger are all in place before the single tick, so that one frame decides
    // among the transitions with every condition known.
    rig.Play(c.from);
    rig.SetBool("Empty", c.empty);
    rig.SetBool("Lit", c.lit);
    if (*c.trigger) {
        rig.SetTrigger(c.trigger);
    }
    rig.Tick(c.seconds);
    EXPECT_EQ(rig.currentState(), c.expected);
    if (*c.trigger) {
        EXPECT_EQ(rig.IsTriggerSet(c.trigger), c.triggerLeft);
    }
}

// Test names may hold only letters, digits and underscores, so the case sentences go through
// TestNameOf. They must also stay distinct, as duplicate names are rejected.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTransitions, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return TestNameOf(info.param.name); });

// Reload is set first, yet the shot wins because its transition is listed earlier; the order of
// setting plays no part. The unused Reload trigger survives the frame and interrupts the shot on
// the next one.
TEST_F(AnimatorClips, TwoTriggersAtOnceTakeOneTransitionAFrameInTheListsOrder) {
    Animator& rig = Rig();
    rig.SetTrigger("Reload");
    rig.SetTrigger("Shoot");
    rig.Tick(0.01f);
    EXPECT_EQ(rig.currentState(), "Shot");
    EXPECT_TRUE(rig.IsTriggerSet("Reload"));
    rig.Tick(0.01f);
    EXPECT_EQ(rig.currentState(), "Reload");
    EXPECT_FALSE(rig.IsTriggerSet("Reload"));
}

TEST_F(AnimatorClips, ALoopingStateWrapsItsTimeAndItsHeldKeysFollow) {
    Animator& rig = Rig();
    // Has to stay true for the whole test: once it is false, the transition from Glow to Idle
    // holds.
    rig.SetBool("Lit", true);
    rig.Tick(0);  // enters Glow
    ASSERT_EQ(rig.currentState(), "Glow");
    GameObject& arm = Arm(rig).gameObject();
    rig.Tick(0.3f);  // 0.3 s: past the key that hides it at 0.25 s
    EXPECT_FALSE(arm.activeSelf());
    rig.Tick(0.25f);  // 0.55 s: 0.05 s into the second round, shown again
    EXPECT_TRUE(arm.activeSelf());
    // Compared with a tolerance, since 0.3 + 0.25 - 0.5 is not exact in floating point.
    EXPECT_NEAR(rig.stateTime(), 0.05, 1e-6);
}

// ---- refused at load ----------------------------------------------------------------------

struct BadClip {
    const char* name;
    // Changes a good controller in place, so the fault it puts in is the one the load should
    // report.
    std::function<void(json&)> spoil;
    const char* place;
    const char* reason;  // a part of the reason given
};

void PrintTo(const BadClip& c, std::ostream* out) {
    *out << c.name;
}

// The indices refer to RigController: states[1] is Swing, transitions[6] is the way from Glow back
// to Idle, and Kick's single track has keys at 0, 0.1 and 0.2 s. So a third key at 0.05 s falls
// before the second, and one at 0.3 s lies beyond the 0.2 s clip.
const BadClip kBadClips[] = {
    {"unknown property", [](json& c) { c["clips"]["Kick"]["tracks"][0]["property"] = "size"; },
     "/clips/Kick/tracks/0/property", "unknown property \"size\""},
    {"keyframes out of order",
     [](json& c) { c["clips"]["Kick"]["tracks"][0]["keys"][2]["time"] = 0.05; },
     "/clips/Kick/tracks/0/keys/2/time", "out of order"},
    {"two keyframes at one time",
     [](json& c) { c["clips"]["Kick"]["tracks"][0]["keys"][1]["time"] = 0; },
     "/clips/Kick/tracks/0/keys/1/time", "out of order"},
    {"a keyframe past the clip's end",
     [](json& c) { c["clips"]["Kick"]["tracks"][0]["keys"][2]["time"] = 0.3; },
     "/clips/Kick/tracks/0/keys/2/time", "outside the clip's length"},
    {"a missing child", [](json& c) { c["clips"]["Kick"]["tracks"][0]["path"] = "Leg"; },
     "/clips/Kick/tracks/0/path", "no object \"Leg\" under \"Rig\""},
    {"a missing sprite",
     [](json& c) { c["clips"]["Swing"]["tracks"][4]["keys"][1]["value"] = "art/none.json"; },
     "/clips/Swing/tracks/4/keys/1/value", "art/none.json"},
    {"an unknown ease",
     [](json& c) { c["clips"]["Swing"]["tracks"][1]["keys"][1]["ease"] = "Wobbly"; },
     "/clips/Swing/tracks/1/keys/1/ease", "unknown ease \"Wobbly\""},
    {"a value of the wrong shape",
     [](json& c) { c["clips"]["Kick"]["tracks"][0]["keys"][1]["value"] = 4; },
     "/clips/Kick/tracks/0/keys/1/value", "expected 2 to 3 numbers"},
    {"a state with an unknown clip", [](json& c) { c["states"][1]["clip"] = "Dance"; },
     "/states/1/clip", "no clip \"Dance\""},
    {"a transition to an unknown state", [](json& c) { c["transitions"][0]["to"] = "Nowhere"; },
     "/transitions/0/to", "no state \"Nowhere\""},
    {"an unknown default state", [](json& c) { c["defaultState"] = "Asleep"; }, "/defaultState",
     "no state \"Asleep\""},
    {"the end of a looping state",
     [](json& c) {
         // Glow loops, so it has no end for atEnd to wait for.
         c["transitions"][6] = {{"from", "Glow"}, {"to", "Idle"}, {"atEnd", true}};
     },
     "/transitions/6/atEnd", "only a state that plays once has an end"},
    {"an unknown key", [](json& c) { c["clips"]["Kick"]["speed"] = 2; }, "/clips/Kick/speed",
     "unknown key \"speed\""},
    {"a colour on an object without a sprite",
     [](json& c) {
         // With no "path" the track is aimed at the rig itself, which carries just the Animator;
         // the sprite renderer is on the arm.
         c["clips"]["Kick"]["tracks"][0] = json::parse(R"({"property": "color",
         "keys": [{"time": 0, "value": [1, 1, 1]}]})");
     },
     "/clips/Kick/tracks/0/property", "has no sprite renderer"},
};

class AnimatorBadClips : public AnimatorClips, public ::testing::WithParamInterface<BadClip> {};

TEST_P(AnimatorBadClips, AreRefusedAtLoadWithTheFileAndThePlace) {
    // Parsed afresh for each case, so one case's damage does not reach the next.
    json controller = RigController();
    GetParam().spoil(controller);
    Write("clips/rig.json", controller.dump());
    try {
        loader_->LoadPrefab("prefabs/rig.json");
        // Reached when the load raises no error; it records the failure and returns from the test.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // The error names the controller, where the fault lies, although the load was asked for
        // the prefab.
        EXPECT_EQ(e.file(), "clips/rig.json");
        EXPECT_EQ(e.jsonPath(), GetParam().place);
        EXPECT_NE(e.reason().find(GetParam().reason), std::string::npos) << e.reason();
    }
    EXPECT_EQ(world_.TemplateCount(), 0u);  // nothing of the prefab is left
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorBadClips, ::testing::ValuesIn(kBadClips),
                         [](const auto& info) { return TestNameOf(info.param.name); });

// The counterpart to the refusals: the unspoiled controller loads, so those errors are due to the
// spoiled entry and not to the shared setup.
TEST_F(AnimatorClips, TheGoodControllerLoads) {
    Write("clips/rig.json", RigController().dump());
    EXPECT_NO_THROW(loader_->LoadPrefab("prefabs/rig.json"));
}

}  // namespace
