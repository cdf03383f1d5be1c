#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/Math.h"

namespace platform {
class SimulatedAdNetwork;
}

namespace app {

class Letterbox;
class TextTextures;

/// The local ad network's ads as a player sees them, drawn over the game: each visible banner
/// as a strip and each medium rectangle as a 300 x 250 box at its anchor, and a full-screen ad
/// (interstitial, app-open, rewarded) over everything with a close button in its top-right
/// corner. A rewarded ad counts its seconds down and says when the reward is earned. Every ad
/// says plainly that it is a test ad. Drawn the same in the window and in screenshots.
class AdOverlay {
public:
    /// Game pixels per density-independent point of the network's sizes on a screen of
    /// `screenSize` pixels: 3 on the 1080-wide reference, scaled as the UI is (a phone's width
    /// is 360 points, a tablet has more of them), so the same point size covers the same share
    /// of the UI on any shape; the one place that knows it, so every screen shape asks here.
    static float PixelsPerPoint(engine::Vector2 screenSize);
    static constexpr float kCloseSize = 120.0f;

    /// A rectangle in game pixels, origin bottom-left.
    struct Area {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
        bool Contains(engine::Vector2 p) const {
            return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
        }
    };

    explicit AdOverlay(const platform::SimulatedAdNetwork& network) : network_(network) {}

    /// Draws what the network has on screen now.
    void Draw(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text) const;
    /// Whether a full-screen ad covers the game (it then takes every touch).
    bool CoversGame() const;
    /// The close button of the full-screen ad on screen, if one is.
    std::optional<Area> CloseButton(engine::Vector2 screenSize) const;
    /// Where a view of `size` points sits at `anchor` on a screen of `screenSize` pixels.
    static Area ViewArea(int anchor, float widthPoints, float heightPoints,
                         engine::Vector2 screenSize);

private:
    void DrawViews(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text) const;
    void DrawFullScreen(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text) const;

    const platform::SimulatedAdNetwork& network_;
};

}  // namespace app
