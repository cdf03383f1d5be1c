#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/ScenarioSteps.h"
#include "app/StepContext.h"
#include "engine/QuotedWord.h"
#include "engine/SceneSource.h"
#include "engine/World.h"

namespace app {

namespace {

/// A scene by its build index or its name.
void Load(StepContext& context, const ScenarioStep& step) {
    engine::World& world = context.world();
    engine::SceneSource* scenes = world.sceneSource();
    int index = -1;
    // A build index is a short number; a longer one names no scene either.
    if (!step.text.empty() && step.text.size() <= 9 &&
        std::all_of(step.text.begin(), step.text.end(), ::isdigit)) {
        index = std::stoi(step.text);
    } else if (scenes) {
        index = scenes->SceneIndex(step.text);
    }
    if (!scenes || scenes->SceneName(index).empty()) {
        throw std::invalid_argument("there is no scene " + engine::QuotedWord(step.text));
    }
    world.LoadScene(index);
    context.Frame();
}

/// The phone's back button; pressed in the main menu it quits the game, which ends the run.
void Back(StepContext& context, const ScenarioStep&) {
    if (context.back().Back() == BackNavigation::Result::Quit) {
        context.Quit();
        return;
    }
    context.Frame();
}

const StepEntry kAppSteps[] = {
    {.name = "load",
     .usage = "load INDEX|NAME",
     .minArgs = 1,
     .maxArgs = 1,
     .parse = [](StepArguments args, ScenarioStep& step) { step.text = args[0]; },
     .run = &Load},
    // The application goes to the background, or returns.
    {.name = "pause",
     .usage = "pause",
     .run =
         [](StepContext& context, const ScenarioStep&) {
             engine::World& world = context.world();
             world.RunBetweenFrames([&] { world.SetApplicationPaused(true); });
         }},
    {.name = "resume",
     .usage = "resume",
     .run =
         [](StepContext& context, const ScenarioStep&) {
             engine::World& world = context.world();
             world.RunBetweenFrames([&] { world.SetApplicationPaused(false); });
         }},
    {.name = "back", .usage = "back", .run = &Back},
};

}  // namespace

std::span<const StepEntry> AppSteps() {
    return kAppSteps;
}

}  // namespace app
