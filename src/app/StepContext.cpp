#include "app/StepContext.h"

#include <stdexcept>
#include <system_error>

#include "app/ReferencePoint.h"
#include "engine/World.h"

namespace app {

StepContext::StepContext(engine::World& world, double frameSeconds)
    : world_(world), frameSeconds_(frameSeconds), back_(world) {}

void StepContext::Frame() {
    world_.Step(frameSeconds_);
}

void StepContext::Advance(double seconds) {
    world_.Run(seconds, frameSeconds_);
}

engine::Vector2 StepContext::Screen(double x, double y) const {
    // Scenarios are written for the reference screen; on another one each touch lands on
    // what it touched there.
    const engine::Vector2 size = engine::WorldSettings::kReferenceScreen;
    if (x < 0 || y < 0 || x > size.x || y > size.y) {
        throw std::invalid_argument("the point lies outside the " +
                                    std::to_string(static_cast<int>(size.x)) + " x " +
                                    std::to_string(static_cast<int>(size.y)) + " screen");
    }
    return ReferencePoint::OnScreen(world_, {static_cast<float>(x), static_cast<float>(y)});
}

std::filesystem::path StepContext::ShotFile(const std::string& named) const {
    const std::filesystem::path file(named);
    if (shots_.empty() || file.is_absolute()) {
        return file;
    }
    // Pictures of a run stay together, out of the folder the run was started from. A folder
    // that cannot be made shows as the picture that cannot be written, naming its path.
    const std::filesystem::path shot = shots_ / file;
    std::error_code ignored;
    std::filesystem::create_directories(shot.parent_path(), ignored);
    return shot;
}

}  // namespace app
