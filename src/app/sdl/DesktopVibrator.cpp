/*
 * Passes an accepted vibration to the base class, the overlays and, when one is set, the gamepad.
 */
#include "app/sdl/DesktopVibrator.h"

#include <algorithm>

#include "app/sdl/Overlays.h"

namespace app {

namespace {

/// Android's own amplitude, on the gamepad's 0..65535 scale.
constexpr Uint16 kDefaultMotor = 0xB000;

}  // namespace

void DesktopVibrator::Accepted(long milliseconds, int amplitude) {
    VibrationPulse::Accepted(milliseconds, amplitude);
    overlays_.Rumble(milliseconds, amplitude);
    if (gamepad_) {
        // Multiplying by 257 stretches 1..255 over the motor's range: 255 becomes 65535.
        const Uint16 strength = amplitude == kDefaultAmplitude
                                    ? kDefaultMotor
                                    : static_cast<Uint16>(std::clamp(amplitude, 1, 255) * 257);
        // SDL takes a 32-bit length, so a longer one is capped rather than wrapped.
        const auto ms = static_cast<Uint32>(std::min<long long>(milliseconds, 0xFFFFFFFFLL));
        SDL_GameControllerRumble(gamepad_, strength, strength, ms);
    }
}

}  // namespace app
