#pragma once

#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"
#include "app/Program.h"

namespace app {

class App;
class DesktopAds;
class DesktopVibrator;
class InputMapper;
class Overlays;
class SceneRenderer;
class SoundDevice;
class TextTextures;

/// The game in a window: a portrait picture that keeps its shape however the window is sized
/// (bars fill the rest) and stays sharp on high-density screens, the mouse or a touch screen
/// as the finger, keys for shaking and tilting (see InputMapper), the sound card, a gamepad's
/// rumble, and the phone's own toasts, torch and vibration drawn over the picture, and the ads
/// (see DesktopAds).
///
/// Frames follow the real clock, each at most kLongestFrame long so a stall (a dragged window,
/// a debugger) does not throw the game forward. While the window is out of focus the game is
/// paused, as a phone pauses an app in the background: no frames run and the sound holds.
///
/// The game itself runs in an App, a frame at a time; this host owns the loop: it reads the
/// window's events, calls App::Frame, presents what changed and waits for the next frame.
class DesktopApp {
public:
    static constexpr double kLongestFrame = 0.1;
    static constexpr int kExitNoDisplay = app::kExitNoDisplay;

    explicit DesktopApp(const CommandLine& line);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    /// Runs the game from its first scene until the window is closed. Returns the exit code:
    /// 0 when closed, 2 when the game could not start (content, stored settings, font),
    /// kExitNoDisplay when there is no display to open a window on.
    int Run(std::ostream& err);

private:
    bool OpenWindow(std::ostream& err);
    void InstallDevices();
    /// Opens the sound card after the first frame; without one the game plays on silent.
    void OpenSound();
    void Loop();
    void PollEvents();
    void WaitForNextFrame(bool presented);
    void HandleEvent(const SDL_Event& event);
    void SetPaused(bool paused);
    void UpdateLetterbox();
    void Render();
    void OpenGamepad(int joystickIndex);
    void OpenAccelerometer();
    void CloseGamepad(SDL_JoystickID id);
    void Shutdown();

    CommandLine line_;
    bool running_ = false;
    bool paused_ = false;
    bool presented_ = false;
    /// The window needs drawing again though no frame ran (uncovered, resized).
    bool exposed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GameController* gamepad_ = nullptr;
    /// The machine's own accelerometer, where it has one.
    SDL_Sensor* accelerometer_ = nullptr;
    bool vsync_ = false;
    bool softwareWindow_ = false;  // SDL's software renderer, drawing into the window's surface
    std::ostream* err_ = nullptr;
    /// The real clock: where the frame began, and how long the last one took.
    std::uint64_t frameStart_ = 0;
    double frame_ = 0;

    // The world's devices draw through the overlays, so the overlays outlive the game.
    std::unique_ptr<Overlays> overlays_;
    std::unique_ptr<App> app_;
    std::shared_ptr<DesktopVibrator> vibrator_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<SoundDevice> sound_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<TextTextures> overlayTexts_;
    std::unique_ptr<DesktopAds> ads_;
};

}  // namespace app
