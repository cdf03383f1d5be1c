#pragma once

#include <cstdint>

namespace engine {

/// Game and real time of one world. Nothing reads a system clock: whoever drives the world
/// (the desktop loop, the headless runner, a test) hands each frame its real duration, so a
/// run can be replayed exactly.
///
/// Waits and delayed calls compare against these times with a tolerance of kTimeEpsilon, so
/// that fifty frames of 0.02 s count as one second even though the sum is not exact in binary.
class Clock {
public:
    static constexpr double kTimeEpsilon = 1e-6;
    static constexpr double kDefaultFixedStep = 0.02;

    /// Seconds of game time: scaled by the time scale.
    double time() const { return time_; }
    /// Game-time length of the current frame.
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    /// Real seconds since the world started, unaffected by the time scale.
    double realtimeSinceStartup() const { return realTime_; }
    /// Real length of the current frame.
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    /// Length of one physics step, in game time.
    float fixedDeltaTime() const { return static_cast<float>(fixedStep_); }
    /// Game time of the physics step being run (or last run).
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return static_cast<float>(timeScale_); }
    void timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return frame_; }

    void SetFixedStep(double seconds) { fixedStep_ = seconds; }

    /// Starts a frame of `realSeconds` real time.
    void BeginFrame(double realSeconds);
    /// True while a physics step is due; advances fixed time by one step each time it answers yes.
    bool NextFixedStep();

private:
    double time_ = 0;
    double deltaTime_ = 0;
    double realTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double fixedStep_ = kDefaultFixedStep;
    double fixedTime_ = 0;
    double timeScale_ = 1;
    std::int64_t frame_ = 0;
};

}  // namespace engine
