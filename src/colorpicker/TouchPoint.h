#pragma once

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class World;
}

/// Where the primary pointer is in the world, for the sprite controls that are hit-tested in
/// world units rather than through the UI.
class TouchPoint {
public:
    /// The pointer's screen position through `camera`. A camera that has gone (or was not there
    /// when the control was made) is looked up again as the main camera; with none at all the
    /// screen point is taken as the world point, as the engine's own press dispatch does.
    static engine::Vector2 World(engine::World& world, engine::Ref<engine::Camera>& camera);
};
