#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "app/Scenario.h"
#include "app/StepContext.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

/// Plays a scenario on a world, frame by frame with a fixed frame length, so a run is exact and
/// repeatable. What a step finds (print, getpref) goes into the trace as "print" and "pref".
/// The back step presses the phone's back button as the desktop's Escape does; pressed in the
/// main menu it quits the game, which ends the run there.
class ScenarioRunner {
public:
    ScenarioRunner(engine::World& world, double frameSeconds);

    /// Runs the steps in order, repeats as often as they say; throws ScenarioError naming the
    /// line of the first that fails.
    void Run(const std::vector<ScenarioStep>& steps);
    /// Ends a run early, before the first step that starts at or after this much game time.
    void StopAt(double gameSeconds) { stopAt_ = gameSeconds; }
    /// Where a `screenshot` step writes a file named by a relative path, made when missing
    /// (with the path's own folders); empty (the default): the working folder, as it stands.
    void ShotsFolder(std::filesystem::path folder) { context_.ShotsFolder(std::move(folder)); }

private:
    void RunStep(const ScenarioStep& step);

    StepContext context_;
    double stopAt_ = -1;
};

}  // namespace app
