/*
 * Turns the input steps of a scenario into pointer, accelerometer and button events in the running
 * world. An entry's parse, where it has one, checks the words and stores numbers or a path in the
 * ScenarioStep; its run later reads those same fields, feeds the world's input or clicks a button,
 * and ends by running a frame so the game reacts before the next step. The tilt lives in the
 * StepContext, which is how it outlasts its own step and can be put back after a shake.
 */
#include <stdexcept>

#include "app/AdSteps.h"
#include "app/ScenarioSteps.h"
#include "app/StepContext.h"
#include "app/StepWords.h"
#include "engine/Button.h"
#include "engine/QuotedWord.h"
#include "engine/World.h"

namespace app {

namespace {

// Screen points are pixels and the accelerometer reads g: values past these are mistakes, and
// they must fit the float they are handed on as.
constexpr double kFarthestPoint = 1e6;
constexpr double kStrongestG = 100;

// Reads two arguments without looking at the count, so an entry that uses it has to ask for at
// least two through minArgs.
void ParsePoint(StepArguments args, ScenarioStep& step) {
    step.x = Within(args[0], "X", kFarthestPoint);
    step.y = Within(args[1], "Y", kFarthestPoint);
}

void ParseHold(StepArguments args, ScenarioStep& step) {
    ParsePoint(args, step);
    step.seconds = NonNegative(args[2], "the time");
    // NonNegative sets no upper bound, so the limit is checked here; a time of exactly
    // kLongestWait still passes.
    if (step.seconds > kLongestWait) {
        throw std::invalid_argument("a hold lasts at most an hour");
    }
}

engine::Input& Input(StepContext& context) {
    return context.world().input();
}

engine::Vector2 Point(const StepContext& context, const ScenarioStep& step) {
    return context.Screen(step.x, step.y);
}

/// Press, run that long, release.
void Hold(StepContext& context, const ScenarioStep& step) {
    RefuseTouchUnderAd(context.world());
    Input(context).FeedPointerDown(Point(context, step));
    // The press gets a frame of its own, so even a hold of 0 seconds has its down and up in
    // different frames, unlike tap.
    context.Frame();
    context.Advance(step.seconds);
    // Lifts the pointer where the input now has it, not at the step's point.
    Input(context).FeedPointerUp(Input(context).mousePosition());
    context.Frame();
}

/// A jolt of `x` g for a frame, then the tilt again for one.
void Shake(StepContext& context, const ScenarioStep& step) {
    // The jolt replaces the whole reading and is not added to the tilt: a strength of 3.5 feeds
    // (0, -3.5, 0).
    Input(context).FeedAcceleration({0, -static_cast<float>(step.x), 0});
    context.Frame();
    // Restores the context's tilt, not plain gravity, so an earlier tilt step survives the shake.
    Input(context).FeedAcceleration(context.tilt());
    context.Frame();
}

/// The button at an object path, clicked as a finger would.
void Click(StepContext& context, const ScenarioStep& step) {
    engine::World& world = context.world();
    engine::GameObject* object = world.FindPath(step.text);
    if (!object) {
        throw std::invalid_argument("no object at " + engine::QuotedWord(step.text));
    }
    auto* button = object->GetComponent<engine::Button>();
    if (!button) {
        throw std::invalid_argument(engine::QuotedWord(step.text) + " has no Button");
    }
    RefuseTouchUnderAd(world);
    bool clicked = false;
    // The result is written through the reference and read on the next line, so the lambda must
    // have run by the time this call returns.
    world.RunBetweenFrames([&] { clicked = button->Click(); });
    // A refused click throws before the frame below, so the world does not move on for it.
    if (!clicked) {
        throw std::invalid_argument("the button " + engine::QuotedWord(step.text) +
                                    " cannot be clicked (inactive or not interactable)");
    }
    context.Frame();
}

const StepEntry kInputSteps[] = {
    {.name = "press",
     .usage = "press X Y",
     .minArgs = 2,
     .maxArgs = 2,
     .parse = &ParsePoint,
     .run =
         [](StepContext& context, const ScenarioStep& step) {
             RefuseTouchUnderAd(context.world());
             Input(context).FeedPointerDown(Point(context, step));
             context.Frame();
         }},
    {.name = "move",
     .usage = "move X Y",
     .minArgs = 2,
     .maxArgs = 2,
     .parse = &ParsePoint,
     .run =
         [](StepContext& context, const ScenarioStep& step) {
             RefuseTouchUnderAd(context.world());
             Input(context).FeedPointerMove(Point(context, step));
             context.Frame();
         }},
    {.name = "release",
     .usage = "release",
     .run =
         [](StepContext& context, const ScenarioStep&) {
             // There is no ad check here, unlike press and move, so a pointer that is down can
             // still be lifted.
             Input(context).FeedPointerUp(Input(context).mousePosition());
             context.Frame();
         }},
    {.name = "hold",
     .usage = "hold X Y SECONDS",
     .minArgs = 3,
     .maxArgs = 3,
     .parse = &ParseHold,
     .run = &Hold},
    // Down and up within one frame.
    {.name = "tap",
     .usage = "tap X Y",
     .minArgs = 2,
     .maxArgs = 2,
     .parse = &ParsePoint,
     .run =
         [](StepContext& context, const ScenarioStep& step) {
             RefuseTouchUnderAd(context.world());
             Input(context).FeedPointerDown(Point(context, step));
             Input(context).FeedPointerUp(Point(context, step));
             context.Frame();
         }},
    // The default jolt clears the 3 g the guns fire at.
    {.name = "shake",
     .usage = "shake [G]",
     .minArgs = 0,
     .maxArgs = 1,
     .parse =
         [](StepArguments args, ScenarioStep& step) {
             step.x = args.empty() ? 3.5 : NonNegative(args[0], "the strength");
             if (step.x > kStrongestG) {
                 throw std::invalid_argument("a shake is at most 100 g");
             }
         },
     .run = &Shake},
    // The accelerometer, in g, until changed; unless told, gravity stays.
    {.name = "tilt",
     .usage = "tilt X [Y [Z]]",
     .minArgs = 1,
     .maxArgs = 3,
     .parse =
         [](StepArguments args, ScenarioStep& step) {
             step.x = Within(args[0], "X", kStrongestG);
             // Missing values fall back one by one: "tilt 0.5" gives (0.5, -1, 0), while "tilt 0.5
             // 0" takes gravity off Y as well.
             step.y = args.size() > 1 ? Within(args[1], "Y", kStrongestG) : -1.0;
             step.z = args.size() > 2 ? Within(args[2], "Z", kStrongestG) : 0.0;
         },
     .run =
         [](StepContext& context, const ScenarioStep& step) {
             // Stored before it is fed, so the input and a later shake both work from the same
             // value.
             context.tilt({static_cast<float>(step.x), static_cast<float>(step.y),
                           static_cast<float>(step.z)});
             Input(context).FeedAcceleration(context.tilt());
             context.Frame();
         }},
    {.name = "click",
     .usage = "click PATH",
     .minArgs = 1,
     .maxArgs = 1,
     .parse = [](StepArguments args, ScenarioStep& step) { step.text = args[0]; },
     .run = &Click},
};

}  // namespace

// The span points at a table with static storage, so it stays valid after the call.
std::span<const StepEntry> InputSteps() {
    return kInputSteps;
}

}  // namespace app
