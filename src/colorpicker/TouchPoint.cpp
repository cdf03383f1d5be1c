/*
 * Turns the pointer's screen position into a world point, keeping any camera it looks up in the
 * caller's reference for later calls.
 */
#include "colorpicker/TouchPoint.h"

#include "engine/World.h"

engine::Vector2 TouchPoint::World(engine::World& world, engine::Ref<engine::Camera>& camera) {
    if (!camera) {
        camera = engine::Camera::main(world);
    }
    const engine::Vector2 screen = world.input().mousePosition();
    if (!camera) {
        return screen;
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}
