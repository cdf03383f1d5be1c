#pragma once

#include <filesystem>
#include <string>

#include "app/BackNavigation.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace app {

/// What the steps of one scenario run work on: the world, the length of a frame, and what the
/// run keeps from one step to the next (the phone's tilt, the scenes back returns to, whether
/// the game was quit, where pictures go).
class StepContext {
public:
    StepContext(engine::World& world, double frameSeconds);

    engine::World& world() const { return world_; }
    /// Runs one frame.
    void Frame();
    /// Runs frames for this much game time.
    void Advance(double seconds);
    /// A point of the reference screen where it lands on the screen the game has; throws
    /// std::invalid_argument for a point off the reference screen.
    engine::Vector2 Screen(double x, double y) const;

    /// What the accelerometer reads between shakes.
    const engine::Vector3& tilt() const { return tilt_; }
    void tilt(engine::Vector3 reading) { tilt_ = reading; }

    BackNavigation& back() { return back_; }
    /// The game was quit: the run ends before its next step.
    void Quit() { quit_ = true; }
    bool quit() const { return quit_; }

    /// Where a picture named by a relative path goes, made when missing (with the path's own
    /// folders); empty (the default): the working folder, as it stands.
    void ShotsFolder(std::filesystem::path folder) { shots_ = std::move(folder); }
    std::filesystem::path ShotFile(const std::string& named) const;

private:
    engine::World& world_;
    double frameSeconds_;
    engine::Vector3 tilt_{0, -1, 0};
    BackNavigation back_;
    bool quit_ = false;
    std::filesystem::path shots_;
};

}  // namespace app
