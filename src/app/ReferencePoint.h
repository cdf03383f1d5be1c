#pragma once

#include "engine/Math.h"

namespace engine {
class World;
}

namespace app {

/// Scenarios give touches in pixels of the reference screen (1080 x 1920). On a screen of
/// another size a touch lands where it would have landed there: on the same spot of the same
/// UI graphic when one takes the pointer at that point of the reference layout, else on the
/// same spot of the world through the main camera, else at the same share of the screen.
struct ReferencePoint {
    /// The screen point of the world's current screen for a reference point. The identity on
    /// the reference screen.
    static engine::Vector2 OnScreen(engine::World& world, engine::Vector2 reference);
};

}  // namespace app
