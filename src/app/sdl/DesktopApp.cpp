#include "app/sdl/DesktopApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/App.h"
#include "app/FontLocator.h"
#include "app/Letterbox.h"
#include "app/Mixer.h"
#include "app/SceneRenderer.h"
#include "app/StartupTimer.h"
#include "app/TextTextures.h"
#include "app/WindowLetterbox.h"
#include "app/sdl/DesktopAds.h"
#include "app/sdl/DesktopFlashlightBridge.h"
#include "app/sdl/DesktopToast.h"
#include "app/sdl/DesktopVibrator.h"
#include "app/sdl/InputMapper.h"
#include "app/sdl/Overlays.h"
#include "app/sdl/SoundDevice.h"
#include "engine/ContentError.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/OfferService.h"

namespace app {

namespace {

constexpr double kNominalFrame = 1.0 / 60;
/// While paused the window still redraws when uncovered, but no faster than this.
constexpr int kPausedWaitMs = 100;
/// Share of the screen's usable height the window takes at first.
constexpr float kWindowShare = 0.9f;

/// Without its runtime folder Wayland cannot be reached, and trying it writes a line of its
/// own on standard error; the other drivers are tried as usual.
void SkipUnreachableWayland() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((!chosen || !*chosen) && (!runtime || !*runtime)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen,dummy");
    }
#endif
}

/// SDL falls back to drawing into memory when it finds no display; a window there is seen by
/// no one, unless whoever started the game asked for that driver.
bool RealDisplay() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

}  // namespace

DesktopApp::DesktopApp(const CommandLine& line) : line_(line) {}

DesktopApp::~DesktopApp() {
    Shutdown();
}

int DesktopApp::Run(std::ostream& err) {
    err_ = &err;
    // Touches are handled as touches; the mouse must not pose as a finger on top of that.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SkipUnreachableWayland();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !RealDisplay()) {
        err << "no display: run the game headless with --scenario FILE, see --help\n";
        Shutdown();
        return kExitNoDisplay;
    }

    try {
        app_ = std::make_unique<App>(GameOptionsFor(line_));
        overlays_ = std::make_unique<Overlays>(app_->world().time());
        InstallDevices();
        if (!OpenWindow(err)) {
            Shutdown();
            return kExitNoDisplay;
        }
        scene_ = std::make_unique<SceneRenderer>(renderer_, app_->world());
        overlayTexts_ = std::make_unique<TextTextures>(renderer_, FontLocator::Find());
        ads_ = std::make_unique<DesktopAds>(app_->world());
    } catch (const engine::ContentError& e) {
        err << "error: content: " << e.what() << "\n";
        Shutdown();
        return 2;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        Shutdown();
        return 2;
    }

    // The sound card is opened once the first frame is up (see OpenSound): finding it can
    // take a tenth of a second, and the mixer picks up whatever is playing by then.
    sound_ = std::make_unique<SoundDevice>(app_->mixer());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        app_->world().log().Info(std::string("no gamepads: ") + SDL_GetError());
    }

    input_ = std::make_unique<InputMapper>(app_->world().input());
    OpenAccelerometer();
    app_->Start();
    Loop();
    Shutdown();
    return 0;
}

void DesktopApp::OpenSound() {
    if (std::string why; !sound_->Open(&why)) {
        *err_ << "warning: no sound: " << why << "\n";
        return;
    }
    sound_->SetPaused(paused_);
}

void DesktopApp::InstallDevices() {
    engine::World& world = app_->world();
    // The window shows what happens as it happens; nothing reads the trace afterwards, and the
    // log is written to standard error as it comes.
    world.trace().KeepNothing();
    world.log().KeepRecent(256);
    vibrator_ =
        std::make_shared<DesktopVibrator>(world.trace(), world.log(), world.time(), *overlays_);
    platform::OfferService<platform::Vibrator, platform::HeadlessVibrator>(world, vibrator_);
    world.SetService<VibrationPulse>(vibrator_);
    platform::OfferService<platform::FlashlightBridge, platform::HeadlessFlashlightBridge>(
        world, std::make_shared<DesktopFlashlightBridge>(world.trace(), world.log(), *overlays_));
    platform::OfferService<platform::Toast, platform::HeadlessToast>(
        world, std::make_shared<DesktopToast>(world.trace(), *overlays_));
}

bool DesktopApp::OpenWindow(std::ostream& err) {
    const engine::Vector2 screen = app_->world().screenSize();
    int height = static_cast<int>(screen.y / 2);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = std::min(static_cast<int>(static_cast<float>(usable.h) * kWindowShare),
                          static_cast<int>(screen.y));
    }
    const int width = static_cast<int>(std::lround(height * screen.x / screen.y));
    window_ = SDL_CreateWindow("Prank Simulator", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        err << "no display: cannot open a window (" << SDL_GetError()
            << "); run the game headless with --scenario FILE, see --help\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, static_cast<int>(screen.x / 8),
                             static_cast<int>(screen.y / 8));
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        err << "no display: cannot draw in the window (" << SDL_GetError() << ")\n";
        return false;
    }
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    softwareWindow_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return true;
}

void DesktopApp::Loop() {
    frameStart_ = SDL_GetPerformanceCounter();
    frame_ = kNominalFrame;
    running_ = true;
    while (running_) {
        PollEvents();
        if (!running_) {
            break;
        }
        if (!paused_) {
            input_->BeginFrame();
        }
        if (exposed_) {
            exposed_ = false;
            app_->Redraw();
        }
        const bool changed =
            app_->Frame(frame_, !paused_ && input_->TakeBack(), overlays_->Fingerprint());
        if (app_->finished()) {
            break;
        }
        const bool draw = changed || !presented_;
        if (draw) {
            Render();
            app_->Presented();
        }
        if (!presented_) {
            presented_ = true;
            if (line_.timings) {
                StartupTimer::ReportFirstFrame(*err_);
            }
            OpenSound();
        }
        WaitForNextFrame(draw);
    }
}

void DesktopApp::PollEvents() {
    UpdateLetterbox();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

void DesktopApp::WaitForNextFrame(bool presented) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (paused_) {
        SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
    } else if (!vsync_ || !presented) {
        // A synchronised present waits for the display; a frame not presented waits here.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency;
        if (spent < kNominalFrame) {
            SDL_Delay(static_cast<Uint32>((kNominalFrame - spent) * 1000));
        }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    frame_ = std::min(static_cast<double>(now - frameStart_) / frequency, kLongestFrame);
    frameStart_ = now;
}

void DesktopApp::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetPaused(false);
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateLetterbox();
                exposed_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                exposed_ = true;
            }
            return;
        // A phone build hears about the background through these instead of the focus.
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            return;
        default:
            break;
    }
    if (ads_ && ads_->HandleEvent(event, input_->letterbox())) {
        // A press held as the ad came up ends under it: the game, which has felt nothing of
        // the press since, must not wait for that release for ever.
        if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP) {
            input_->Handle(event);
        }
        return;
    }
    if (!paused_) {
        input_->Handle(event);
    }
}

void DesktopApp::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    if (paused) {
        // The release of a press held while the focus went is never seen: let go now.
        input_->Cancel();
    }
    app_->SetPaused(paused);
    sound_->SetPaused(paused);
}

void DesktopApp::UpdateLetterbox() {
    const std::optional<Letterbox> box = WindowLetterbox(window_, renderer_);
    if (!box) {
        return;
    }
    if (!(box->gameSize() == app_->world().screenSize())) {
        app_->game().Resize(box->gameSize());
        exposed_ = true;
    }
    input_->SetLetterbox(*box);
}

void DesktopApp::Render() {
    const Letterbox& box = input_->letterbox();
    const engine::Vector2 shake = overlays_->RumbleOffset() * box.scale();
    const int dx = static_cast<int>(std::lround(shake.x));
    const int dy = static_cast<int>(std::lround(-shake.y));
    if (dx != 0 || dy != 0) {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const SDL_Rect moved{dx, dy, width, height};
        SDL_RenderSetViewport(renderer_, &moved);
    }
    if (softwareWindow_) {
        // The software renderer draws into the window's own pixels: the game lays its steady
        // pictures and kept layers straight into them too (the surface is the window's of the
        // moment, made anew when the window is resized).
        scene_->DrawsInto(SDL_GetWindowSurface(window_));
    }
    scene_->Draw();
    SDL_RenderSetViewport(renderer_, nullptr);
    vibrator_->Draw(renderer_, box);
    overlays_->Draw(renderer_, box, scene_->art(), *overlayTexts_);
    ads_->Draw(renderer_, box, *overlayTexts_);
    SDL_RenderPresent(renderer_);
}

void DesktopApp::OpenGamepad(int joystickIndex) {
    if (gamepad_ || !SDL_IsGameController(joystickIndex)) {
        return;
    }
    gamepad_ = SDL_GameControllerOpen(joystickIndex);
    vibrator_->SetGamepad(gamepad_);
}

void DesktopApp::OpenAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        app_->world().log().Info(std::string("no sensors: ") + SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    }
    if (accelerometer_) {
        input_->UseAccelerometer(accelerometer_);
    }
}

void DesktopApp::CloseGamepad(SDL_JoystickID id) {
    if (!gamepad_ || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) != id) {
        return;
    }
    vibrator_->SetGamepad(nullptr);
    SDL_GameControllerClose(gamepad_);
    gamepad_ = nullptr;
}

void DesktopApp::Shutdown() {
    sound_.reset();
    ads_.reset();
    if (accelerometer_) {
        if (input_) {
            input_->UseAccelerometer(nullptr);
        }
        SDL_SensorClose(accelerometer_);
        accelerometer_ = nullptr;
    }
    overlayTexts_.reset();
    scene_.reset();
    if (gamepad_) {
        vibrator_->SetGamepad(nullptr);
        SDL_GameControllerClose(gamepad_);
        gamepad_ = nullptr;
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (SDL_WasInit(0) != 0) {
        SDL_Quit();
    }
}

}  // namespace app
