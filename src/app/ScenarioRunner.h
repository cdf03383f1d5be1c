#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BackNavigation.h"
#include "app/Scenario.h"
#include "engine/Math.h"

namespace engine {
class World;
class Component;
class GameObject;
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
    void ShotsFolder(std::filesystem::path folder) { shots_ = std::move(folder); }

private:
    void RunStep(const ScenarioStep& step);
    void Advance(double seconds);
    engine::Component& FindComponent(const FieldTarget& target);
    engine::GameObject& FindObject(const FieldTarget& target);
    nlohmann::json Read(const FieldTarget& target);
    void Write(const FieldTarget& target, const std::string& valueText);
    void Call(const FieldTarget& target, const std::string& argument);
    engine::Vector2 Screen(const ScenarioStep& step) const;
    std::filesystem::path ShotFile(const std::string& named) const;

    engine::World& world_;
    double frameSeconds_;
    engine::Vector3 tilt_{0, -1, 0};
    double stopAt_ = -1;
    BackNavigation back_;
    bool quit_ = false;
    std::filesystem::path shots_;
};

}  // namespace app
