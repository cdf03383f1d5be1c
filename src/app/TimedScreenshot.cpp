#include "app/TimedScreenshot.h"

#include <sstream>
#include <stdexcept>

#include "app/Screenshot.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace app {

TimedScreenshot::TimedScreenshot(engine::World& world, std::filesystem::path file,
                                 std::optional<double> at)
    : world_(world), file_(std::move(file)), at_(at) {}

void TimedScreenshot::Render() {
    if (!taken_ && at_ &&
        world_.time().realtimeSinceStartup() >= *at_ - engine::Clock::kTimeEpsilon) {
        Take();
    }
}

void TimedScreenshot::Finish() {
    if (taken_) {
        return;
    }
    if (at_) {
        std::ostringstream message;
        message << "the run ended at " << world_.time().realtimeSinceStartup()
                << " s, before the screenshot's moment " << *at_ << " s";
        throw std::runtime_error(message.str());
    }
    Take();
}

void TimedScreenshot::Take() {
    taken_ = true;
    Screenshot::Save(world_, file_);
    world_.trace().Record("screenshot", {{"file", file_.string()}});
}

}  // namespace app
