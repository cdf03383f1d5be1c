#include "app/Game.h"

#include "app/GameRegistry.h"
#include "engine/EngineSetup.h"
#include "engine/MemorySettingsStore.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/Trace.h"
#include "platform/AdServices.h"
#include "platform/DeviceServices.h"

namespace app {

std::unique_ptr<engine::SettingsStore> Game::OpenStore(const GameOptions& options,
                                                       engine::Log& log) {
    if (options.memoryPrefs) {
        return std::make_unique<engine::MemorySettingsStore>();
    }
    return engine::SqliteSettingsStore::Open(
        options.prefsFile.empty() ? engine::SqliteSettingsStore::DefaultPath() : options.prefsFile,
        log);
}

platform::AdServicesOptions Game::AdServicesFor(const GameOptions& options) {
    platform::AdServicesOptions ads;
    ads.seed = options.seed;
    if (!options.eventsFile.empty()) {
        ads.eventLogFile = options.eventsFile;
    } else if (!options.memoryPrefs) {
        ads.eventLogFile = platform::EventLogBeside(options.prefsFile.empty()
                                                        ? engine::SqliteSettingsStore::DefaultPath()
                                                        : options.prefsFile);
    }
    return ads;
}

Game::Game(const GameOptions& options)
    : world_(engine::WorldSettings{{1080, 1920}, options.seed}),
      store_(OpenStore(options, world_.log())),
      prefs_(*store_, &world_.trace()),
      assets_(options.contentDir),
      loader_(world_, assets_) {
    engine::InstallEngine(world_);
    platform::InstallHeadlessDevices(world_);
    platform::InstallAdServices(world_, AdServicesFor(options));
    RegisterGameComponents(world_.registry());
    scenes_ = std::make_shared<engine::ContentScenes>(loader_);
    scenes_->CheckAll();
    world_.SetSceneSource(scenes_);
}

void Game::Start() {
    world_.LoadScene(0);
}

}  // namespace app
