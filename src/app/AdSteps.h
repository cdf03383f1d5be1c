#pragma once

namespace engine {
class World;
}

namespace app {

struct ScenarioStep;

/// The scenario's ad steps, on the world's local ad network:
///   ad close      closes the full-screen ad on screen, then runs a frame
///   ad watch      runs frames until the rewarded ad on screen has run to its end, closes it,
///                 then runs a frame
///   ad fail KEY   from now on every request of a format or an ad unit fails ...
///   ad fill KEY   ... or fills
/// Each says what it did on the trace as "ad.step" {"step", ...}. Throws std::invalid_argument
/// when there is no ad network, or nothing on screen to close or watch.
void RunAdStep(engine::World& world, const ScenarioStep& step, double frameSeconds);

/// A full-screen ad takes every touch, as on a phone: a scenario's touch or click while one is
/// on screen is refused (std::invalid_argument naming the ad), so a run never works the game
/// through an ad a player would have had to close first. A game without an ad network has
/// nothing to cover it.
void RefuseTouchUnderAd(engine::World& world);

/// The internet goes away or comes back ("reachability" on the trace when it changes).
void SetOnline(engine::World& world, bool online);

}  // namespace app
