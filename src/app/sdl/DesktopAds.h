#pragma once

#include <SDL.h>

#include <memory>

namespace engine {
class World;
}

namespace app {

class AdOverlay;
class Letterbox;
class TextTextures;

/// The ads in the window: drawn over the game, a full-screen ad takes the mouse (its close
/// button closes it; every other touch is its own, as on a phone), and F8 switches the
/// internet off and on, each change recorded as the headless runner records it.
class DesktopAds {
public:
    explicit DesktopAds(engine::World& world);
    ~DesktopAds();
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    /// True when the event was the ads' own and must not reach the game.
    bool HandleEvent(const SDL_Event& event, const Letterbox& box);
    void Draw(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text);

private:
    engine::World& world_;
    std::unique_ptr<AdOverlay> overlay_;
};

}  // namespace app
