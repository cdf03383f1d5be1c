#include "app/HeadlessVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace app {

namespace {

bool DisplayLikely() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#elif defined(__EMSCRIPTEN__)
    // The WebAssembly runner draws off screen: under Node there is no page for SDL's browser
    // driver to draw into, and starting it there fails.
    return false;
#else
    return true;
#endif
}

}  // namespace

void HeadlessVideo::Ensure() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool callerChose = chosen && *chosen;
    if (!callerChose && !DisplayLikely()) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // A display that is named but cannot be reached is no display either.
    const std::string first = SDL_GetError();
    // The first error was copied above because a second failed start would replace SDL's message.
    if (!callerChose) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return;
        }
    }
    throw std::runtime_error("cannot start SDL video: " + first);
}

}  // namespace app
