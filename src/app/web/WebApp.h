#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace app {

class App;
class DesktopAds;
class InputMapper;
class Overlays;
class SceneRenderer;
class SoundDevice;
class TextTextures;
class WebFlashlightBridge;

/// The game in a browser's page: a canvas filling the page at its device pixels, drawn through
/// WebGL by SDL's renderer, frames run from the browser's animation frames. Fingers, the mouse
/// and keys come through SDL's browser drivers into the desktop's input mapping; the page
/// (page/pre.js) brings the rest: the phone's motion, the back button through the history, the
/// page hidden and shown (the app in the background and back), online and offline, and lasting
/// storage for the stored settings and the event log.
///
/// Each frame runs the time since the last animation frame, at most kLongestFrame; a page
/// opened for tests steps frames by hand instead, each exactly 1/60 s (Step).
class WebApp {
public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr double kLongestFrame = 0.1;
    static constexpr const char* kNoStorageToast =
        "This browser window cannot keep your settings: they last until the page is closed.";

    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    /// Builds the game and its canvas and starts the first scene; false (said on the console)
    /// when it cannot.
    bool Start();
    /// The browser's animation frame at `nowMs` on the page's clock.
    void AnimationFrame(double nowMs);
    /// Runs `frames` frames of exactly kFrame each and draws the last, or each with
    /// `drawEach` as the browser's clock would (tests, and the frame costs they report).
    void Step(int frames, bool drawEach = false);
    bool steppedByHand() const { return stepped_; }

    // ---- what the page reports ----
    void Back() { back_ = true; }
    void SetPaused(bool paused);
    void SetOnline(bool online);
    /// The browser's accelerationIncludingGravity, m/s^2 (the push that holds the phone up).
    void Motion(float x, float y, float z);
    void CameraTorchFound(bool found);
    /// Writes the kept trace on the console, one JSON line an entry.
    void PrintTrace() const;
    /// Where an object's screen rectangle has its centre on the page, in CSS pixels, as JSON
    /// {"x", "y", "active"}; {} when no object has that path (tests tap it with real touches).
    std::string Where(const std::string& path) const;
    /// A game point (pixels, origin bottom-left) on the page, in CSS pixels, as JSON.
    std::string PagePoint(engine::Vector2 game) const;
    /// The full-screen ad on screen, as JSON {"format", "rewardEarned", "close": page point};
    /// {} when none is.
    std::string FullScreenAd() const;
    /// The cost of each frame's step and draw so far, by scene, as JSON.
    std::string FrameStats() const;
    void ResetFrameStats() { costs_.clear(); }
    bool finished() const { return finished_; }

private:
    struct Cost {
        long frames = 0;
        double total = 0;
        double worst = 0;
        /// The worst frame's step and draw apart.
        double worstStep = 0;
        double worstDraw = 0;
    };

    void InstallDevices();
    bool OpenWindow();
    void RunFrame(double seconds, bool draw);
    void PollEvents();
    void HandleEvent(const SDL_Event& event);
    void FollowPageSize();
    /// The canvas at the page's size: its CSS box and its device pixels.
    void FitCanvas(double ratio);
    void UpdateLetterbox();
    void Render();
    void Shutdown();

    bool stepped_ = false;
    bool traceToConsole_ = false;
    bool storage_ = false;
    bool back_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool presented_ = false;
    bool exposed_ = false;
    bool settingsWritten_ = false;
    bool eventsWritten_ = false;
    double lastNow_ = -1;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    /// The strongest motion reading since the last frame (a shake lasts less than a frame),
    /// and whether there has been any.
    engine::Vector3 motion_{0, -1, 0};
    float motionStrength_ = -1;
    engine::Vector3 lastMotion_{0, -1, 0};
    bool hasMotion_ = false;
    std::map<std::string, Cost> costs_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Overlays> overlays_;
    std::unique_ptr<App> app_;
    std::shared_ptr<WebFlashlightBridge> torch_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<SoundDevice> sound_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<TextTextures> overlayTexts_;
    std::unique_ptr<DesktopAds> ads_;
};

}  // namespace app
