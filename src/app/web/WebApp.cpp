#include "app/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <optional>

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AdOverlay.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FontLocator.h"
#include "app/Letterbox.h"
#include "app/SceneRenderer.h"
#include "app/ScreenShape.h"
#include "app/TextTextures.h"
#include "app/WindowLetterbox.h"
#include "app/sdl/DesktopAds.h"
#include "app/sdl/InputMapper.h"
#include "app/sdl/Overlays.h"
#include "app/sdl/SoundDevice.h"
#include "app/web/WebDevices.h"
#include "app/web/WebPage.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/HeadlessReachability.h"
#include "platform/OfferService.h"
#include "platform/Reachability.h"
#include "platform/ScreenSettings.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Toast.h"

namespace app {

namespace {

/// Where the page keeps what lasts (an IndexedDB-backed folder, see page/pre.js).
constexpr const char* kSettingsFile = "/save/prefs.db";
constexpr const char* kEventsFile = "/save/events.db";
/// The canvas SDL draws on (the page's only one).
constexpr const char* kCanvas = "#canvas";
/// The trace entries kept for a request to print them.
constexpr std::size_t kKeptTrace = 4096;

}  // namespace

WebApp::WebApp() = default;

WebApp::~WebApp() {
    Shutdown();
}

bool WebApp::Start() {
    stepped_ = web::SteppedByHand();
    traceToConsole_ = web::TraceToConsole();
    storage_ = web::HasStorage();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Touches are handled as touches; the mouse must not pose as a finger on top of that. SDL's
    // mouse made from a touch stays (the input mapping ignores it): an ad's close button
    // answers it, as on the desktop's touch screens.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        web::ConsoleLine(std::string("error: no canvas: ") + SDL_GetError());
        return false;
    }
    try {
        CommandLine line;
        line.contentDir = "/content";
        if (storage_) {
            line.prefsFile = kSettingsFile;
            line.eventsFile = kEventsFile;
        } else {
            line.memoryPrefs = true;
        }
        GameOptions options = GameOptionsFor(line);
        double ratio = 1;
        web::PageSize(pageWidth_, pageHeight_, ratio);
        options.screenSize =
            ScreenShape::For(std::max(1, static_cast<int>(std::lround(pageWidth_ * ratio))),
                             std::max(1, static_cast<int>(std::lround(pageHeight_ * ratio))));
        app_ = std::make_unique<App>(options);
        overlays_ = std::make_unique<Overlays>(app_->world().time());
        InstallDevices();
        if (!OpenWindow()) {
            Shutdown();
            return false;
        }
        scene_ = std::make_unique<SceneRenderer>(renderer_, app_->world());
        overlayTexts_ = std::make_unique<TextTextures>(renderer_, FontLocator::Find());
        ads_ = std::make_unique<DesktopAds>(app_->world());
    } catch (const std::exception& e) {
        web::ConsoleLine(std::string("error: ") + e.what());
        Shutdown();
        return false;
    }
    sound_ = std::make_unique<SoundDevice>(app_->mixer());
    input_ = std::make_unique<InputMapper>(app_->world().input());
    UpdateLetterbox();
    app_->Start();
    if (!storage_) {
        if (auto* toast = app_->world().Service<platform::Toast>()) {
            toast->Show(kNoStorageToast, true);
        }
    }
    return true;
}

void WebApp::InstallDevices() {
    engine::World& world = app_->world();
    world.trace().KeepRecent(kKeptTrace);
    world.log().KeepRecent(256);
    // What reaches the browser's storage follows what the game writes: a stored setting at
    // once, the event log in a while (see page/pre.js).
    world.trace().SetSink([this](const engine::TraceEntry& entry) {
        if (entry.event == "setting.write") {
            settingsWritten_ = true;
        } else if (entry.event == "analytics") {
            eventsWritten_ = true;
        }
        if (traceToConsole_) {
            web::ConsoleLine(entry.ToJsonLine());
        }
    });
    platform::OfferService<platform::Vibrator, platform::HeadlessVibrator>(
        world, std::make_shared<WebVibrator>(world.trace(), world.log()));
    torch_ = std::make_shared<WebFlashlightBridge>(world.trace(), world.log(), *overlays_);
    platform::OfferService<platform::FlashlightBridge, platform::HeadlessFlashlightBridge>(world,
                                                                                           torch_);
    platform::OfferService<platform::Toast, platform::HeadlessToast>(
        world, std::make_shared<WebToast>(world.trace()));
    platform::OfferService<platform::ScreenSettings, platform::HeadlessScreenSettings>(
        world, std::make_shared<WebScreenSettings>(world.trace()));
}

bool WebApp::OpenWindow() {
    window_ =
        SDL_CreateWindow("Prank Simulator", 0, 0, std::max(1, pageWidth_), std::max(1, pageHeight_),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        web::ConsoleLine(std::string("error: no canvas: ") + SDL_GetError());
        return false;
    }
    int width = 0;
    int height = 0;
    double ratio = 1;
    web::PageSize(width, height, ratio);
    FitCanvas(ratio);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        // Without WebGL the page still plays, drawn by the processor (slowly).
        web::ConsoleLine(std::string("warning: no WebGL, drawing in software: ") + SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        web::ConsoleLine(std::string("error: cannot draw on the canvas: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        web::ConsoleLine(std::string("game: drawing with ") + info.name);
    }
    return true;
}

void WebApp::AnimationFrame(double nowMs) {
    if (finished_) {
        return;
    }
    const double seconds =
        lastNow_ < 0 ? kFrame : std::min((nowMs - lastNow_) / 1000, kLongestFrame);
    lastNow_ = nowMs;
    if (stepped_) {
        // Frames wait for the test's steps; only a lost picture is drawn again.
        PollEvents();
        if (exposed_ && presented_) {
            exposed_ = false;
            Render();
        }
        return;
    }
    RunFrame(seconds, true);
}

void WebApp::Step(int frames, bool drawEach) {
    for (int i = 0; i < frames && !finished_; ++i) {
        RunFrame(kFrame, drawEach || i == frames - 1);
    }
}

void WebApp::RunFrame(double seconds, bool draw) {
    PollEvents();
    if (!paused_) {
        input_->BeginFrame();
        if (hasMotion_) {
            app_->world().input().FeedAcceleration(motion_);
            motion_ = lastMotion_;
            motionStrength_ = -1;
        }
    }
    if (exposed_) {
        exposed_ = false;
        app_->Redraw();
    }
    const double start = emscripten_get_now();
    const bool back = !paused_ && (std::exchange(back_, false) || input_->TakeBack());
    const bool changed = app_->Frame(seconds, back, overlays_->Fingerprint());
    if (app_->finished()) {
        finished_ = true;
        web::Leave();
        return;
    }
    const double stepped = emscripten_get_now();
    const bool render = draw && (changed || !presented_);
    if (render) {
        Render();
        app_->Presented();
    }
    if (!paused_ && draw) {
        // A frame stepped without its picture (tests running ahead) costs what no player sees.
        Cost& cost = costs_[app_->world().activeSceneName()];
        const double end = emscripten_get_now();
        const double spent = end - start;
        ++cost.frames;
        cost.total += spent;
        if (spent > cost.worst) {
            cost.worst = spent;
            cost.worstStep = stepped - start;
            cost.worstDraw = end - stepped;
        }
    }
    if (render && !presented_) {
        presented_ = true;
        web::FirstFrame();
        // The sound output is opened once the first picture is up; the page lets it play
        // from the first touch, as browsers require.
        if (std::string why; !sound_->Open(&why)) {
            web::ConsoleLine("warning: no sound: " + why);
        }
        sound_->SetPaused(paused_);
    }
    if (std::exchange(settingsWritten_, false)) {
        web::SettingsWritten();
    }
    if (std::exchange(eventsWritten_, false)) {
        web::EventsWritten();
    }
}

void WebApp::PollEvents() {
    FollowPageSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

void WebApp::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        // The page's visibility, not the focus, is the app's background (see page/pre.js): a
        // page keeps playing while another window has the keyboard.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            UpdateLetterbox();
            exposed_ = true;
        }
        return;
    }
    if (ads_->HandleEvent(event, input_->letterbox())) {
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

void WebApp::FollowPageSize() {
    int width = 0;
    int height = 0;
    double ratio = 1;
    web::PageSize(width, height, ratio);
    if (width <= 0 || height <= 0 || (width == pageWidth_ && height == pageHeight_)) {
        return;
    }
    // The browser's bars slid or the page was resized: the canvas follows at device pixels.
    pageWidth_ = width;
    pageHeight_ = height;
    SDL_SetWindowSize(window_, width, height);
    FitCanvas(ratio);
    UpdateLetterbox();
    exposed_ = true;
}

void WebApp::FitCanvas(double ratio) {
    // SDL sizes the canvas's CSS box only at first; the box must follow too, or the picture is
    // squeezed into the old box and SDL, reading the box on the browser's next resize, puts the
    // old size back. Fingers are placed by the box.
    emscripten_set_element_css_size(kCanvas, pageWidth_, pageHeight_);
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(std::lround(pageWidth_ * ratio)),
                                       static_cast<int>(std::lround(pageHeight_ * ratio)));
}

void WebApp::UpdateLetterbox() {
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

void WebApp::Render() {
    const Letterbox& box = input_->letterbox();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    scene_->Draw();
    overlays_->Draw(renderer_, box, scene_->art(), *overlayTexts_);
    ads_->Draw(renderer_, box, *overlayTexts_);
    SDL_RenderPresent(renderer_);
}

void WebApp::SetPaused(bool paused) {
    if (paused == paused_ || !app_) {
        return;
    }
    paused_ = paused;
    if (paused) {
        // The release of a press held while the page went away is never seen: let go now.
        input_->Cancel();
    }
    app_->SetPaused(paused);
    sound_->SetPaused(paused);
    // The browser's clock ran on while the page was hidden; that time is not the game's.
    lastNow_ = -1;
}

void WebApp::SetOnline(bool online) {
    if (!app_) {
        return;
    }
    if (auto* reachability = app_->world().Service<platform::HeadlessReachability>()) {
        using platform::NetworkReachability;
        reachability->Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable);
    }
}

void WebApp::Motion(float x, float y, float z) {
    const float reading[3] = {x, y, z};
    const engine::Vector3 g = InputMapper::FromSensor(reading);
    lastMotion_ = g;
    hasMotion_ = true;
    // A jolt may come and go between two frames: the frame reads the strongest reading since
    // the last, so the shake is felt however the readings fall.
    const float strength = g.x * g.x + g.y * g.y + g.z * g.z;
    if (strength >= motionStrength_) {
        motionStrength_ = strength;
        motion_ = g;
    }
}

void WebApp::CameraTorchFound(bool found) {
    if (torch_) {
        torch_->CameraTorchFound(found);
    }
}

void WebApp::PrintTrace() const {
    if (!app_) {
        return;
    }
    for (const engine::TraceEntry& entry : app_->world().trace().Entries()) {
        web::ConsoleLine(entry.ToJsonLine());
    }
}

std::string WebApp::Where(const std::string& path) const {
    const engine::GameObject* object = app_ ? app_->world().FindPath(path) : nullptr;
    if (!object) {
        return "{}";
    }
    nlohmann::json out =
        nlohmann::json::parse(PagePoint(engine::RectTransform::ScreenRectOf(*object).center()));
    out["active"] = object->activeInHierarchy();
    return out.dump();
}

std::string WebApp::PagePoint(engine::Vector2 game) const {
    const Letterbox& box = input_->letterbox();
    int drawableWidth = 1;
    int drawableHeight = 1;
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    const engine::Vector2 drawable = box.ToDrawable(game);
    return nlohmann::json{
        {"x", drawable.x * box.windowSize().x / static_cast<float>(std::max(1, drawableWidth))},
        {"y", drawable.y * box.windowSize().y / static_cast<float>(std::max(1, drawableHeight))}}
        .dump();
}

std::string WebApp::FullScreenAd() const {
    const auto* network = app_ ? app_->world().Service<platform::SimulatedAdNetwork>() : nullptr;
    if (!network || !network->showing()) {
        return "{}";
    }
    const AdOverlay overlay(*network);
    const std::optional<AdOverlay::Area> close = overlay.CloseButton(app_->world().screenSize());
    nlohmann::json out = {{"format", platform::AdFormatKey(network->showing()->format)},
                          {"rewardEarned", network->showing()->rewardEarned}};
    if (close) {
        out["close"] =
            nlohmann::json::parse(PagePoint({close->x + close->w / 2, close->y + close->h / 2}));
    }
    return out.dump();
}

std::string WebApp::FrameStats() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [scene, cost] : costs_) {
        out[scene] = {{"frames", cost.frames},
                      {"meanMs", cost.frames > 0 ? cost.total / cost.frames : 0.0},
                      {"worstMs", cost.worst},
                      {"worstStepMs", cost.worstStep},
                      {"worstDrawMs", cost.worstDraw}};
    }
    return out.dump();
}

void WebApp::Shutdown() {
    sound_.reset();
    ads_.reset();
    overlayTexts_.reset();
    scene_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

}  // namespace app
