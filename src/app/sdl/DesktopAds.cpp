/*
 * Gives the ads first look at window events and draws them over the game. The constructor makes an
 * overlay only when the world has a simulated ad network; without one, just the F8 switch works.
 * While the overlay covers the game, mouse and finger events stop here, and other events go on to
 * the caller.
 */
#include "app/sdl/DesktopAds.h"

#include "app/AdOverlay.h"
#include "app/Letterbox.h"
#include "engine/World.h"
#include "platform/HeadlessReachability.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

DesktopAds::DesktopAds(engine::World& world) : world_(world) {
    if (const auto* network = world.Service<platform::SimulatedAdNetwork>()) {
        overlay_ = std::make_unique<AdOverlay>(*network);
    }
}

DesktopAds::~DesktopAds() = default;

bool DesktopAds::HandleEvent(const SDL_Event& event, const Letterbox& box) {
    // Holding F8 switches once: key repeats skip this branch and come back false.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F8 && !event.key.repeat) {
        if (auto* reachability = world_.Service<platform::HeadlessReachability>()) {
            using platform::NetworkReachability;
            // Read before the change, so it picks the opposite state; switching back on gives the
            // local network, whatever kind was there earlier.
            const bool online = reachability->Current() != NetworkReachability::NotReachable;
            world_.RunBetweenFrames([&] {
                reachability->Set(online ? NetworkReachability::NotReachable
                                         : NetworkReachability::ReachableViaLocalAreaNetwork);
            });
        }
        return true;
    }
    if (!overlay_ || !overlay_->CoversGame()) {
        return false;
    }
    switch (event.type) {
        case SDL_MOUSEBUTTONUP: {
            auto at =
                box.ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            auto close = overlay_->CloseButton(box.gameSize());
            // A release closes the ad only if it maps to a point in the game and the button is
            // there at that moment.
            if (at && close && close->Contains(*at)) {
                auto* network = world_.Service<platform::SimulatedAdNetwork>();
                world_.RunBetweenFrames([&] { network->CloseShown(); });
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

void DesktopAds::Draw(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text) {
    if (overlay_) {
        overlay_->Draw(renderer, box, text);
    }
}

}  // namespace app
