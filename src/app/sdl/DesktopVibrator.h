#pragma once

#include <SDL.h>

#include "platform/HeadlessVibrator.h"

namespace app {

class Overlays;

/// The phone's motor on the desktop: the picture shivers for the vibration's length, and a
/// connected gamepad rumbles with it. Every call is recorded and checked as the headless
/// vibrator does; a call it refuses shakes nothing.
class DesktopVibrator : public platform::HeadlessVibrator {
public:
    DesktopVibrator(engine::Trace& trace, engine::Log& log, Overlays& overlays)
        : HeadlessVibrator(trace, log), trace_(trace), overlays_(overlays) {}

    void Vibrate(long milliseconds, int amplitude, bool cancel) override;

    /// The gamepad that rumbles along, or nullptr; the caller keeps it open.
    void SetGamepad(SDL_GameController* gamepad) { gamepad_ = gamepad; }
    SDL_GameController* gamepad() const { return gamepad_; }

private:
    engine::Trace& trace_;
    Overlays& overlays_;
    SDL_GameController* gamepad_ = nullptr;
};

}  // namespace app
