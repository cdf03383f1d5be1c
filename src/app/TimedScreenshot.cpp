/*
 * Saves one picture of the world, either from Render once the clock reaches at_, or from Finish
 * when no moment was given. The constructor tests the target path before anything runs. Both
 * routes go through Take, and taken_ keeps a second picture from being made. Finish is to be
 * called after the last Render, since with a moment still unmet it throws.
 */
#include "app/TimedScreenshot.h"

#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "app/Screenshot.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace app {

void TimedScreenshot::CheckWritable(const std::filesystem::path& file) {
    std::error_code ignored;
    // A bare name such as "shot.png" has no parent path and is checked against the current folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string why;
    if (std::filesystem::is_directory(file, ignored)) {
        why = "it is a folder";
    } else if (!std::filesystem::is_directory(folder, ignored)) {
        why = "there is no folder " + folder.string();
    } else if (::access(folder.c_str(), W_OK) != 0) {
        why = "the folder " + folder.string() + " cannot be written";
    }
    if (!why.empty()) {
        throw std::runtime_error("cannot write the screenshot " + file.string() + ": " + why);
    }
}

TimedScreenshot::TimedScreenshot(engine::World& world, std::filesystem::path file,
                                 std::optional<double> at)
    : world_(world), file_(std::move(file)), at_(at) {
    CheckWritable(file_);
}

void TimedScreenshot::Render() {
    // With a moment of 2.0 and frames at 1.98 and 2.01, the second is taken. The epsilon lets a
    // time that rounding left just under the moment count as reached.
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
    // Set before saving, so when Save throws, a later Render or Finish does not try again.
    taken_ = true;
    Screenshot::Save(world_, file_);
    world_.trace().Record("screenshot", {{"file", file_.string()}});
}

}  // namespace app
