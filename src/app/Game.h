#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/AssetLibrary.h"
#include "engine/ContentLoader.h"
#include "engine/ContentScenes.h"
#include "engine/PlayerPrefs.h"
#include "engine/RetryingSettingsStore.h"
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
    /// Write the log's warnings and errors (and info lines with `echoInfo`) on standard error
    /// from the very start, so what opening the stored settings reports is seen too.
    bool echoLog = false;
    bool echoInfo = false;
    /// The analytics event log; empty: events.db beside the settings file, or in memory with
    /// memoryPrefs.
    std::filesystem::path eventsFile = {};
    /// The screen in pixels, portrait, as the host has it (see Game::Resize for a change while
    /// playing).
    engine::Vector2 screenSize = engine::WorldSettings::kReferenceScreen;
};

/// The whole game in one world: engine systems, device services, the game's components, the
/// stored settings and the content. Every scene is read and checked before the first one starts,
/// so a broken content file stops the game before anything runs.
///
/// The stored settings are the file (or memory) behind a RetryingSettingsStore: a write the file
/// refuses during play is kept and tried again, and the game plays on. What the player must
/// know is shown as a toast through the world's Toast service: that the settings were reset
/// because the file was damaged (when the game starts, so whichever Toast the frontend installs
/// shows it), and that writes are failing (when it happens).
class Game {
public:
    static constexpr const char* kSettingsResetToast =
        "Your saved settings could not be read and were reset. A copy was kept.";
    static constexpr const char* kSettingsNotSavedToast =
        "Your settings cannot be saved right now. The game keeps them and tries again.";

    /// Throws engine::ContentError for broken content and std::runtime_error when the stored
    /// settings cannot be opened.
    explicit Game(const GameOptions& options);

    engine::World& world() { return world_; }
    engine::ContentLoader& loader() { return loader_; }
    /// The stored settings as the game reads and writes them.
    engine::RetryingSettingsStore& settings() { return store_; }
    /// The host's screen changed size (a window resized, a browser's bar sliding): the UI is
    /// laid out on the new screen and the camera sees through it from the next query on,
    /// within the frame that asks. Sizes below one pixel are taken as one.
    void Resize(engine::Vector2 size);
    /// Loads the scene with build index 0, then shows the toast of settings reset at opening.
    void Start();

    /// The scenes the game's code opens: the main menu and the gameplay scene by build index,
    /// the item selection by name.
    static constexpr int kMainMenuIndex = 0;
    static constexpr int kGameplayIndex = 2;
    static constexpr const char* kItemSelectionScene = "WeaponsSelection";

private:
    /// Throws engine::ContentError when the build list lacks a scene the game opens.
    static void CheckScenesTheGameOpens(const engine::ContentScenes& scenes);
    static platform::AdServicesOptions AdServicesFor(const GameOptions& options);
    static std::unique_ptr<engine::SettingsStore> OpenStore(const GameOptions& options,
                                                            engine::Log& log);
    void ShowToast(const std::string& text);

    engine::World world_;
    std::unique_ptr<engine::SettingsStore> durable_;
    engine::RetryingSettingsStore store_;
    engine::ScopedPlayerPrefs prefs_;
    engine::AssetLibrary assets_;
    engine::ContentLoader loader_;
    std::shared_ptr<engine::ContentScenes> scenes_;
    bool settingsReset_ = false;
    bool settingsUnavailable_ = false;
};

}  // namespace app
