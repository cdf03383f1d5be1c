#pragma once

namespace engine {
class World;
}

namespace app {

/// A full-screen ad takes every touch, as on a phone: a scenario's touch or click while one is
/// on screen is refused (std::invalid_argument naming the ad), so a run never works the game
/// through an ad a player would have had to close first. A game without an ad network has
/// nothing to cover it.
void RefuseTouchUnderAd(engine::World& world);

}  // namespace app
