#pragma once

namespace app {

/// SDL's video side for drawing without a window: screenshots and tests run on machines with
/// no display at all.
class HeadlessVideo {
public:
    /// Starts SDL's video once for the process. Where there is no display and the caller chose
    /// no video driver (SDL_VIDEODRIVER), SDL's "dummy" driver is used. Throws
    /// std::runtime_error with SDL's reason when video cannot start.
    static void Ensure();
};

}  // namespace app
