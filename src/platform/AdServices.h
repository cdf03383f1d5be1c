#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {
class World;
}

namespace platform {

struct AdServicesOptions {
    /// The event log's file; in memory when empty.
    std::filesystem::path eventLogFile;
    /// The run's seed: the ad network's answers follow from it.
    std::uint64_t seed = 1;
};

/// Gives the world the ad network and the two analytics services, as this machine has them: the
/// simulated ad network (seeded from the world's seed), Firebase Analytics and GameAnalytics
/// writing to one event log, the screen settings, and the system that steps them with the
/// world's clock. Each is found by its interface and by its own type (world.Service<
/// SimulatedAdNetwork>()), so the runner, the desktop and tests can drive them. A full-screen ad
/// on screen covers the world's input: the game feels no touch, shake or tilt under it. Throws
/// std::runtime_error when the event log cannot be opened.
void InstallAdServices(engine::World& world, const AdServicesOptions& options);

/// The event log's file beside a stored-settings file: "events.db" in the same folder.
std::filesystem::path EventLogBeside(const std::filesystem::path& settingsFile);

}  // namespace platform
