#include "app/Game.h"

#include <algorithm>

#include "app/ArtRasterizer.h"
#include "app/GameRegistry.h"
#include "app/SoundSynth.h"
#include "app/VibrationPulse.h"
#include "engine/ContentError.h"
#include "engine/EngineSetup.h"
#include "engine/MemorySettingsStore.h"
#include "engine/SettingsRetrySystem.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/Trace.h"
#include "platform/AdServices.h"
#include "platform/DeviceServices.h"
#include "platform/OfferService.h"
#include "platform/Toast.h"

namespace app {

namespace {

engine::Vector2 ScreenOf(engine::Vector2 size) {
    // A minimised window reports nothing; every layout divides by the screen's sides.
    return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

}  // namespace

std::unique_ptr<engine::SettingsStore> Game::OpenStore(const GameOptions& options,
                                                       engine::Log& log) {
    log.SetEcho(options.echoLog, options.echoInfo);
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
    // An explicit eventsFile wins even with memoryPrefs; without one, memoryPrefs leaves the path
    // unset, so nothing lands beside the user's settings.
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
    : world_(engine::WorldSettings{ScreenOf(options.screenSize), options.seed}),
      durable_(OpenStore(options, world_.log())),
      store_(*durable_, world_.time(), world_.log()),
      prefs_(store_, &world_.trace()),
      assets_(options.contentDir),
      loader_(world_, assets_) {
    if (const auto* file = dynamic_cast<const engine::SqliteSettingsStore*>(durable_.get())) {
        settingsReset_ = file->MovedAsideTo().has_value();
        // Opening has said why in its error line; the game says so once, as for a refused write.
        if (file->Unavailable()) {
            store_.StartFailing();
            settingsUnavailable_ = true;
        }
    }
    store_.OnFailure([this] { ShowToast(kSettingsNotSavedToast); });
    engine::InstallEngine(world_);
    world_.AddSystem<engine::SettingsRetrySystem>(store_);
    platform::InstallHeadlessDevices(world_);
    // Every host shows a vibration the same way, screenshots and the browser included.
    auto vibrator = std::make_shared<VibrationPulse>(world_.trace(), world_.log(), world_.time());
    platform::OfferService<platform::Vibrator, platform::HeadlessVibrator>(world_, vibrator);
    world_.SetService<VibrationPulse>(vibrator);
    platform::InstallAdServices(world_, AdServicesFor(options));
    RegisterGameComponents(world_.registry());
    StartNewRun();
    // Art and sounds are read by what draws and plays them, so one that could not be drawn or
    // played stops the game here, headless too.
    assets_.SetArtCheck(&ArtRasterizer::Check);
    assets_.SetSoundCheck(&SoundSynth::CheckRecipe);
    scenes_ = std::make_shared<engine::ContentScenes>(loader_);
    CheckScenesTheGameOpens(*scenes_);
    world_.SetSceneSource(scenes_);  // so scene indices in content are checked against it
    scenes_->CheckAll();
}

void Game::CheckScenesTheGameOpens(const engine::ContentScenes& scenes) {
    // The game's code opens these by build index and by name.
    for (int index : {kMainMenuIndex, kGameplayIndex}) {
        if (scenes.SceneName(index).empty()) {
            throw engine::ContentError("build.json", "/scenes",
                                       "lists no scene with build index " + std::to_string(index) +
                                           ", which the game opens");
        }
    }
    for (const char* name : {kItemSelectionScene}) {
        // Index 0 is a valid scene, so only a negative result means the name is unknown.
        if (scenes.SceneIndex(name) < 0) {
            throw engine::ContentError(
                "build.json", "/scenes",
                std::string("lists no scene named \"") + name + "\", which the game opens");
        }
    }
}

void Game::Resize(engine::Vector2 size) {
    world_.screenSize(ScreenOf(size));
}

void Game::Start() {
    world_.LoadScene(0);
    if (settingsReset_) {
        ShowToast(kSettingsResetToast);
    }
    if (settingsUnavailable_) {
        ShowToast(kSettingsNotSavedToast);
    }
}

void Game::ShowToast(const std::string& text) {
    // Looked up at each call, so a Toast installed after construction is the one used; with none
    // the message is dropped.
    if (auto* toast = world_.Service<platform::Toast>()) {
        toast->Show(text, true);
    }
}

}  // namespace app
