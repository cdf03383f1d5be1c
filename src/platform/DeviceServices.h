#pragma once

namespace engine {
class World;
}  // namespace engine

namespace platform {

/// Gives the world a headless vibrator, flashlight bridge, toast and reachability, each
/// recording to the world's trace. Each is found by its interface (world.Service<Vibrator>())
/// and also by its headless type, so tests and scenarios can drive and inspect it
/// (world.Service<HeadlessReachability>()->Set(...)).
void InstallHeadlessDevices(engine::World& world);

}  // namespace platform
