#pragma once

#include <SDL.h>

#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"

namespace app {

class BackNavigation;
class DesktopAds;
class DesktopVibrator;
class Game;
class InputMapper;
class Mixer;
class Overlays;
class SceneRenderer;
class SoundSynth;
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
class DesktopApp {
public:
    static constexpr double kLongestFrame = 0.1;
    static constexpr int kExitNoDisplay = 3;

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
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GameController* gamepad_ = nullptr;
    /// The machine's own accelerometer, where it has one.
    SDL_Sensor* accelerometer_ = nullptr;
    bool vsync_ = false;
    std::ostream* err_ = nullptr;

    // The world's devices draw through the overlays, so the overlays outlive the game.
    std::unique_ptr<Overlays> overlays_;
    std::unique_ptr<Game> game_;
    std::shared_ptr<DesktopVibrator> vibrator_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<BackNavigation> back_;
    std::unique_ptr<SoundSynth> synth_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<TextTextures> overlayTexts_;
    std::unique_ptr<DesktopAds> ads_;
};

}  // namespace app
