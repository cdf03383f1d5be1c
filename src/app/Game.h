#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/AssetLibrary.h"
#include "engine/ContentLoader.h"
#include "engine/ContentScenes.h"
#include "engine/PlayerPrefs.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "platform/AdServices.h"

namespace app {

struct GameOptions {
    std::filesystem::path contentDir;
    /// The stored-settings file; the user's data folder when empty.
    std::filesystem::path prefsFile;
    /// Keep stored settings in memory only (tests and demos that must not touch the user's).
    bool memoryPrefs = false;
    std::uint64_t seed = 1;
    /// The analytics event log; empty: events.db beside the settings file, or in memory with
    /// memoryPrefs.
    std::filesystem::path eventsFile = {};
};

/// The whole game in one world: engine systems, device services, the game's components, the
/// stored settings and the content. Every scene is read and checked before the first one starts,
/// so a broken content file stops the game before anything runs.
class Game {
public:
    /// Throws engine::ContentError for broken content and std::runtime_error when the stored
    /// settings cannot be opened.
    explicit Game(const GameOptions& options);

    engine::World& world() { return world_; }
    engine::ContentLoader& loader() { return loader_; }
    /// Loads the scene with build index 0.
    void Start();

private:
    static platform::AdServicesOptions AdServicesFor(const GameOptions& options);
    static std::unique_ptr<engine::SettingsStore> OpenStore(const GameOptions& options,
                                                            engine::Log& log);

    engine::World world_;
    std::unique_ptr<engine::SettingsStore> store_;
    engine::ScopedPlayerPrefs prefs_;
    engine::AssetLibrary assets_;
    engine::ContentLoader loader_;
    std::shared_ptr<engine::ContentScenes> scenes_;
};

}  // namespace app
