#pragma once

#include <SDL.h>

#include "app/VibrationPulse.h"

namespace app {

class Overlays;

/// The phone's motor on the desktop: the edge of the picture glows and the picture shivers for
/// the vibration's length, and a connected gamepad rumbles with it. Every call is recorded and
/// checked as the headless vibrator does; a call it refuses shakes nothing.
class DesktopVibrator : public VibrationPulse {
public:
    DesktopVibrator(engine::Trace& trace, engine::Log& log, const engine::Clock& clock,
                    Overlays& overlays)
        : VibrationPulse(trace, log, clock), overlays_(overlays) {}

    /// The gamepad that rumbles along, or nullptr; the caller keeps it open.
    void SetGamepad(SDL_GameController* gamepad) { gamepad_ = gamepad; }
    SDL_GameController* gamepad() const { return gamepad_; }

protected:
    void Accepted(long milliseconds, int amplitude) override;

private:
    Overlays& overlays_;
    SDL_GameController* gamepad_ = nullptr;
};

}  // namespace app
