#pragma once

#include <optional>

#include <SDL.h>

#include "app/Letterbox.h"

namespace app {

/// How a window the renderer draws into shows the game: the game's screen is the window's own
/// pixels, of the nearest shape a phone or tablet has, and a window of another shape shows bars
/// for the rest. Nothing while the window shows nothing (minimised): the last layout holds
/// until it comes back.
std::optional<Letterbox> WindowLetterbox(SDL_Window* window, SDL_Renderer* renderer);

}  // namespace app
