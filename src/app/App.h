#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/Game.h"

namespace app {

class BackNavigation;
class Mixer;
class PictureWatch;
class SoundSynth;

/// The content folder a command line names, or the one the game was built with.
std::filesystem::path ContentDirFor(const CommandLine& line);
/// The game's options as every host starts it from its command line.
GameOptions GameOptionsFor(const CommandLine& line);

/// The game as a host runs it, one frame at a time: the host owns the loop and the waiting
/// (a desktop window's event loop, a browser's animation frames), reads its own input into the
/// world's input, and calls Frame once a frame. No window, event queue or sound device here:
/// the host draws the world and feeds the mixer's output to its sound device.
class App {
public:
    /// Builds the game (throws what Game throws: broken content, unusable stored settings).
    explicit App(const GameOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Starts the first scene. Call once, after the host has offered its device services.
    void Start();

    /// One frame of `seconds` of game time. `back` is a press of the phone's back button since
    /// the last frame: in the main menu it ends the game (see finished). While paused nothing
    /// runs. `hostOverlays` is a fingerprint of what the host draws over the game (its toasts,
    /// rumble, torch). Returns whether the picture differs from the last one the host said it
    /// presented: a host draws and presents only then, so a still screen costs next to nothing.
    bool Frame(double seconds, bool back = false, std::uint64_t hostOverlays = 0);
    /// The host drew and presented the frame Frame last answered for.
    void Presented();
    /// The host's last picture is lost (the window uncovered or resized): the next frame draws.
    void Redraw();

    /// The game went to the background (true) or came back: the world hears of it between
    /// frames, and frames do not run meanwhile.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    /// The player left the game from the main menu.
    bool finished() const { return finished_; }

    Game& game() { return *game_; }
    engine::World& world();
    /// What is heard now; a host's sound device pulls it from its own thread.
    Mixer& mixer() { return *mixer_; }

private:
    std::unique_ptr<Game> game_;
    std::unique_ptr<BackNavigation> back_;
    std::unique_ptr<SoundSynth> synth_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<PictureWatch> watch_;
    bool paused_ = false;
    bool finished_ = false;
};

}  // namespace app
