/*
 * Measures the window in both its own units and the renderer's pixels and builds a Letterbox from
 * the two.
 */
#include "app/WindowLetterbox.h"

#include "app/ScreenShape.h"

namespace app {

std::optional<Letterbox> WindowLetterbox(SDL_Window* window, SDL_Renderer* renderer) {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight);
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        return std::nullopt;
    }
    // The shape follows drawable pixels; window units, fewer on high-density screens, go along
    // because mouse events arrive in them.
    return Letterbox(ScreenShape::For(drawableWidth, drawableHeight), windowWidth, windowHeight,
                     drawableWidth, drawableHeight);
}

}  // namespace app
