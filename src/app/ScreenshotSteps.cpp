#include <filesystem>

#include "app/ScenarioSteps.h"
#include "app/Screenshot.h"
#include "app/StepContext.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace app {

namespace {

/// A PNG of the frame as it is now; a relative file goes into the run's shots folder.
void TakeScreenshot(StepContext& context, const ScenarioStep& step) {
    const std::filesystem::path file = context.ShotFile(step.text);
    Screenshot::Save(context.world(), file);
    context.world().trace().Record("screenshot", {{"file", file.generic_string()}});
}

const StepEntry kScreenshotSteps[] = {
    {.name = "screenshot",
     .usage = "screenshot FILE",
     .minArgs = 1,
     .maxArgs = 1,
     .parse = [](StepArguments args, ScenarioStep& step) { step.text = args[0]; },
     .run = &TakeScreenshot,
     .drawsFrame = true},
};

}  // namespace

std::span<const StepEntry> ScreenshotSteps() {
    return kScreenshotSteps;
}

}  // namespace app
