#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/HeadlessVibrator.h"

namespace engine {
class Clock;
class Log;
class Trace;
}  // namespace engine

namespace app {

class Letterbox;

/// The phone's vibration as a player sees it, on every host: for the whole length of each
/// vibration the phone would run, the edge of the picture glows and beats, brighter for a
/// stronger one, so even a 75 ms kick of a gun shows. Records to the trace exactly as the
/// headless vibrator does; times follow the world's real time, as the motor ignores the game's
/// time scale, and are exact at any frame.
class VibrationPulse : public platform::HeadlessVibrator {
public:
    /// How wide the glowing edge is, in game pixels at full strength.
    static constexpr float kEdgePixels = 60;
    /// Beats a second while it lasts.
    static constexpr double kBeatsPerSecond = 12;
    /// Android's own strength, as a share of the strongest.
    static constexpr float kDefaultStrength = 0.7f;

    VibrationPulse(engine::Trace& trace, engine::Log& log, const engine::Clock& clock)
        : HeadlessVibrator(trace, log), clock_(clock) {}

    /// Whether a vibration runs now.
    bool Active() const;
    /// How bright the edge glows now, 0 (still) to 1.
    float Glow() const;
    /// Equal while what the pulse draws stays the same.
    std::uint64_t Fingerprint() const;
    /// Draws the glowing edge over the picture; nothing while the phone is still.
    void Draw(SDL_Renderer* renderer, const Letterbox& box) const;

protected:
    void Accepted(long milliseconds, int amplitude) override;

private:
    double Now() const;

    const engine::Clock& clock_;
    double start_ = 0;
    double end_ = 0;
    float strength_ = 0;
};

}  // namespace app
