/*
 * Runs the game one frame at a time for a host and tells it when to draw. Frame takes the back
 * press first, then steps the world, updates the mixer and asks the picture watch for changes; the
 * host answers with Presented, or with Redraw when its picture is lost.
 */
#include "app/App.h"

#include "app/BackNavigation.h"
#include "app/Mixer.h"
#include "app/PictureWatch.h"
#include "app/SoundSynth.h"
#include "app/VibrationPulse.h"
#include "engine/World.h"

namespace app {

std::filesystem::path ContentDirFor(const CommandLine& line) {
    return line.contentDir.empty() ? std::filesystem::path(PRANK_CONTENT_DIR) : line.contentDir;
}

GameOptions GameOptionsFor(const CommandLine& line) {
    GameOptions options;
    options.contentDir = ContentDirFor(line);
    options.prefsFile = line.prefsFile;
    options.eventsFile = line.eventsFile;
    options.memoryPrefs = line.memoryPrefs;
    options.seed = line.seed;
    options.screenSize = {static_cast<float>(line.width), static_cast<float>(line.height)};
    options.echoLog = true;
    options.echoInfo = line.verbose;
    return options;
}

// Members are built in the header's order, which matters: back_ and watch_ take the game's world
// and mixer_ takes synth_. They are destroyed in reverse, users first.
App::App(const GameOptions& options)
    : game_(std::make_unique<Game>(options)),
      back_(std::make_unique<BackNavigation>(game_->world())),
      synth_(std::make_unique<SoundSynth>(options.contentDir)),
      mixer_(std::make_unique<Mixer>(*synth_)),
      watch_(std::make_unique<PictureWatch>(game_->world())) {}

App::~App() = default;

engine::World& App::world() {
    return game_->world();
}

void App::Start() {
    game_->Start();
    back_->Observe();
}

bool App::Frame(double seconds, bool back, std::uint64_t hostOverlays) {
    if (paused_ || finished_) {
        return false;
    }
    // Back in the main menu leaves the game, as a phone's back button does; under a
    // full-screen ad it closes the ad.
    if (back && back_->Back() == BackNavigation::Result::Quit) {
        // Quitting skips this frame's step, and later calls stop at the check above.
        finished_ = true;
        return false;
    }
    engine::World& world = game_->world();
    world.Step(seconds);
    back_->Observe();
    mixer_->Update(world);
    // The vibration's glow is drawn over the game on every host: a picture of its own.
    std::uint64_t shown = hostOverlays;
    if (const auto* vibration = world.Service<VibrationPulse>()) {
        // Mixed into the host's value, so a change in the glow alone also changes the result.
        shown = (shown ^ vibration->Fingerprint()) * 0x100000001B3ull;
    }
    return watch_->Changed(shown);
}

void App::Presented() {
    watch_->Drawn();
}

void App::Redraw() {
    watch_->Invalidate();
}

void App::SetPaused(bool paused) {
    // A repeated call stops here, so the world hears only of real changes.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    engine::World& world = game_->world();
    world.RunBetweenFrames([&world, paused] { world.SetApplicationPaused(paused); });
}

}  // namespace app
