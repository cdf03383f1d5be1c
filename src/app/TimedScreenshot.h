#pragma once

#include <filesystem>
#include <optional>

#include "engine/WorldSystem.h"

namespace engine {
class World;
}

namespace app {

/// Takes one screenshot of a headless run: of the first frame drawn at or after a moment of
/// the run (seconds of real time since the world started, the scenario's own clock), or, with
/// no moment, of the last frame. Records "screenshot" {"file"} when it is written.
class TimedScreenshot : public engine::WorldSystem {
public:
    /// Throws std::runtime_error naming the file when its folder is missing or cannot be
    /// written, or the file is a folder: a picture that can never be written is found before
    /// the run, not after an hour of it.
    static void CheckWritable(const std::filesystem::path& file);

    /// Checks the file as CheckWritable does.
    TimedScreenshot(engine::World& world, std::filesystem::path file, std::optional<double> at);

    /// Throws std::runtime_error naming the file when it cannot be written.
    void Render() override;
    /// The run is over: takes the screenshot now when it was meant for the end. Throws
    /// std::runtime_error when the run ended before its moment or the file cannot be written.
    void Finish();
    bool taken() const { return taken_; }

private:
    void Take();

    engine::World& world_;
    std::filesystem::path file_;
    std::optional<double> at_;
    bool taken_ = false;
};

}  // namespace app
