/*
 * Defines the scenario steps that read and change stored settings and component fields, and call
 * component operations. Each table entry pairs a parse function, which checks the arguments and
 * keeps them in a ScenarioStep, with a run function that later works from that step alone. Targets
 * are parsed early but looked up in the world only when the step runs, so they are resolved
 * against the scene of that moment. The reading steps put their results on the trace.
 */
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "app/ScenarioSteps.h"
#include "app/StepContext.h"
#include "app/StepWords.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace app {

namespace {

/// A scenario refers to objects by their full path in the scene.
class SceneContext : public engine::FieldContext {
public:
    explicit SceneContext(engine::World& world) : world_(world) {}
    engine::GameObject* ResolveObject(const std::string& path) override {
        return world_.FindPath(path);
    }
    // Set turns this error into one that names the step's target.
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string&,
                                                      engine::AssetKind) override {
        throw engine::FieldError("a scenario cannot set assets");
    }

private:
    engine::World& world_;
};

// Text that is valid JSON keeps its JSON type: 5 becomes a number, true a boolean and "5" in
// quotes a text.
nlohmann::json ParseValue(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        // A bare word is taken as a text, so `set X:Text.text Hello` works without quotes.
        return text;
    }
}

void ParseSetPref(StepArguments args, ScenarioStep& step) {
    step.text = args[0];
    const long v = WholeNumber(args[1], "the value");
    // `long` is wider than 32 bits on some platforms. The run function narrows the count to
    // std::int32_t, and this check is what keeps that cast from changing the value.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        throw std::invalid_argument("the value must fit in 32 bits");
    }
    step.count = v;
}

void GetPref(StepContext& context, const ScenarioStep& step) {
    nlohmann::json value = nullptr;
    // A missing key is recorded as null, which tells it apart from a stored 0.
    if (engine::PlayerPrefs::HasKey(step.text)) {
        value = engine::PlayerPrefs::GetInt(step.text);
    }
    context.world().trace().Record("pref", {{"key", step.text}, {"value", value}});
}

void Print(StepContext& context, const ScenarioStep& step) {
    const nlohmann::json value = engine::ResolveField(context.world(), step.target).Get();
    context.world().trace().Record("print", {{"target", step.target.text}, {"value", value}});
}

void ParseSet(StepArguments args, ScenarioStep& step) {
    // The value is the rest of the line, so a list may be written with spaces.
    step.target = engine::TargetPath::Parse(args[0]);
    step.text = args[1];
    // Joins the remaining arguments with single spaces: "[1," and "2]" become "[1, 2]", which
    // ParseValue can read as a list.
    for (std::size_t i = 2; i < args.size(); ++i) {
        step.text += " " + args[i];
    }
}

// The change is made between frames. A FieldError is rethrown as std::invalid_argument with the
// target in front, so the message says which field was refused.
void Set(StepContext& context, const ScenarioStep& step) {
    engine::World& world = context.world();
    world.RunBetweenFrames([&] {
        const nlohmann::json value = ParseValue(step.text);
        try {
            SceneContext scene(world);
            engine::ResolveField(world, step.target).Set(value, scene);
        } catch (const engine::FieldError& e) {
            throw std::invalid_argument(step.target.text + ": " + e.what());
        }
    });
}

void ParseCall(StepArguments args, ScenarioStep& step) {
    step.target = engine::TargetPath::Parse(args[0]);
    // Refuses other kinds of target while the scenario is being read, before any step has run.
    if (step.target.kind != engine::TargetPath::Kind::ObjectComponent) {
        throw std::invalid_argument("call needs PATH:Component.Operation");
    }
    // A missing argument is passed on as an empty text.
    step.argument = args.size() > 1 ? args[1] : "";
}

void Call(StepContext& context, const ScenarioStep& step) {
    engine::World& world = context.world();
    world.RunBetweenFrames([&] {
        try {
            engine::CallTarget(world, step.target, step.argument);
        } catch (const engine::FieldError& e) {
            throw std::invalid_argument(step.target.text + ": " + e.what());
        }
    });
    // Unlike set, call also asks for a frame once the operation is done.
    context.Frame();
}

// The parse functions index their arguments without checking the size, so minArgs must cover the
// highest index they read unconditionally: 2 for setpref and set, which read args[1]. ParseCall
// tests the size itself for its optional one.
const StepEntry kFieldSteps[] = {
    {.name = "setpref",
     .usage = "setpref KEY VALUE",
     .minArgs = 2,
     .maxArgs = 2,
     .parse = &ParseSetPref,
     .run =
         [](StepContext&, const ScenarioStep& step) {
             engine::PlayerPrefs::SetInt(step.text, static_cast<std::int32_t>(step.count));
         }},
    {.name = "getpref",
     .usage = "getpref KEY",
     .minArgs = 1,
     .maxArgs = 1,
     .parse = [](StepArguments args, ScenarioStep& step) { step.text = args[0]; },
     .run = &GetPref},
    {.name = "print",
     .usage = "print TARGET",
     .minArgs = 1,
     .maxArgs = 1,
     .parse = [](StepArguments args,
                 ScenarioStep& step) { step.target = engine::TargetPath::Parse(args[0]); },
     .run = &Print},
    {.name = "set",
     .usage = "set TARGET VALUE",
     .minArgs = 2,
     .maxArgs = 1000,
     .parse = &ParseSet,
     .run = &Set},
    {.name = "call",
     .usage = "call PATH:Component.Operation [ARGUMENT]",
     .minArgs = 1,
     .maxArgs = 2,
     .parse = &ParseCall,
     .run = &Call},
};

}  // namespace

// The span points into a static table, so it stays valid for the whole run.
std::span<const StepEntry> FieldSteps() {
    return kFieldSteps;
}

}  // namespace app
