#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/HeadlessVideo.h"
#include "app/PictureWatch.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/SceneRenderer.h"
#include "app/Screenshot.h"
#include "core/WeaponType.h"
#include "engine/Trace.h"
#include "engine/World.h"

// Every screen a player meets in the shipped content, brought about by a few scenario steps and
// drawn again and again at the phone's full size by the software renderer, as the headless
// runner and the desktop's software path draw it. Beside them, two floors measured in the same
// run: one full-screen blended picture, and one plain copy of a frame.

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kFrame = 1.0 / 60;

// The splash bar and the app's start are over by then, with the banner over the main menu.
const std::string kPastSplash = "wait 8\n";
// The gameplay scene's loading panel covers the screen for its first 4 s.
const std::string kPastLoading = "wait 4.5\n";

// The main menu's SMOKING SIMULATOR card.
const std::string kSmokingModule = "click Canvas/Selection/Modules/SmokingModule\nwait 3.6\n";

// Drawn in a stream of smoke: the finger held on the item, then lifted as the smoke leaves.
const std::string kSmoked = "hold 540 800 2.5\nwait 0.3\n";

bool Smoked(WeaponType kind) {
    return kind == WeaponType::Ciggrates || kind == WeaponType::Pipes ||
           kind == WeaponType::Vapes || kind == WeaponType::Lighters;
}

std::string Gameplay(WeaponType kind, int id) {
    return kPastSplash + "setpref SelectedWeaponType " + std::to_string(static_cast<int>(kind)) +
           "\nset MS_GameManger.GunId " + std::to_string(id) + "\nload Gameplay\n";
}

/// Plays the steps on a game of its own, then draws its frame as it then stands.
void DrawScreen(benchmark::State& state, const std::string& steps) {
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
    game.world().trace().KeepNothing();
    game.Start();
    std::istringstream in(steps);
    app::ScenarioRunner runner(game.world(), kFrame);
    runner.Run(app::ParseScenario(in));
    app::Screenshot shot(game.world(), kWidth, kHeight);
    shot.Render();  // the art is drawn once, as it is after the first frame
    int images = 0;
    int particles = 0;
    for (auto _ : state) {
        const app::RenderStats& stats = shot.Render();
        images = stats.images;
        particles = stats.particles;
        benchmark::DoNotOptimize(images);
    }
    state.counters["images"] = images;
    state.counters["particles"] = particles;
    // What the renderer's caches hold for the screen, and how often a frame found its art made.
    const app::SpriteTextureCache& art = shot.scene().art();
    const app::TextTextures& texts = shot.scene().texts();
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["cache_MiB"] =
        static_cast<double>(art.bytes() + texts.bytes() + shot.scene().steadyTintBytes()) / kMiB;
    state.counters["art_hit_rate"] =
        static_cast<double>(art.hits()) /
        static_cast<double>(std::max<std::uint64_t>(1, art.hits() + art.misses()));
}

/// A frame of the main menu standing still, as a host that draws only a changed picture spends
/// it: the world stepped and the watch asked, nothing drawn. Sixty of these are a second.
void StillMainMenuFrame(benchmark::State& state) {
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
    game.world().trace().KeepNothing();
    game.Start();
    game.world().Run(8, kFrame);
    app::PictureWatch watch(game.world());
    app::Screenshot shot(game.world(), kWidth, kHeight);
    int drawn = 0;
    for (auto _ : state) {
        game.world().Step(kFrame);
        if (watch.Changed()) {
            shot.Render();
            watch.Drawn();
            ++drawn;
        }
    }
    state.counters["drawn"] = drawn;
    // 60 frames' time in seconds: the share of one core the still screen takes.
    state.counters["core_share_at_60_fps"] = benchmark::Counter(
        1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RegisterScreen(const std::string& name, const std::string& steps) {
    benchmark::RegisterBenchmark(("Screen/" + name).c_str(), [steps](benchmark::State& state) {
        DrawScreen(state, steps);
    })->Unit(benchmark::kMillisecond);
}

/// A full-screen picture of non-opaque pixels, so no renderer may take the opaque short-cut.
std::vector<Uint32> HalfSeenPixels() {
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0x80000000u | (static_cast<Uint32>(i * 2654435761u >> 8) & 0xFFFFFFu);
    }
    return pixels;
}

/// One full-screen picture blended over the frame: what one layer of the screen costs.
void FullScreenBlendedBlit(benchmark::State& state) {
    app::HeadlessVideo::Ensure();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    const std::vector<Uint32> pixels = HalfSeenPixels();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

/// A frame's pixels copied as they stand, without blending: the least any drawn frame costs.
/// The pixels are not opaque, so the copy cannot be skipped or shortened for being opaque.
void FrameCopy(benchmark::State& state) {
    app::HeadlessVideo::Ensure();
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    const std::vector<Uint32> pixels = HalfSeenPixels();
    SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4,
                      SDL_PIXELFORMAT_ARGB8888, from->pixels, from->pitch);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_BlitSurface(from, nullptr, to, nullptr);
        benchmark::DoNotOptimize(to->pixels);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
}

void RegisterAll() {
    RegisterScreen("MainMenu", kPastSplash);
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const auto kind = static_cast<WeaponType>(k);
        RegisterScreen(std::string("List/") + WeaponTypeName(kind),
                       kPastSplash + "setpref SelectedWeaponType " + std::to_string(k) +
                           "\nload WeaponsSelection\nwait 4\n");
    }
    // In use: the finger down on the item for a second and a half, still down when drawn; a
    // smoking item drawn as the smoke leaves it, just after the finger lifts.
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const auto kind = static_cast<WeaponType>(k);
        RegisterScreen(std::string("InUse/") + WeaponTypeName(kind),
                       Gameplay(kind, 0) + kPastLoading +
                           (Smoked(kind) ? kSmoked : "press 540 800\nwait 1.5\n"));
    }
    // The cigar is the smoking module's own kind.
    RegisterScreen("InUse/Cigar", kPastSplash + kSmokingModule +
                                      "click Canvas/Module/Tabs/Tab1\nwait 1.5\n"
                                      "click Canvas/Module/Lists/Cigars/Content/Item0\n" +
                                      kSmoked);
    RegisterScreen("LoadingPanel", Gameplay(WeaponType::HandGun, 0) + "wait 1\n");
    RegisterScreen("ReloadPanel", Gameplay(WeaponType::HandGun, 0) + kPastLoading +
                                      "click Canvas/Gameplay/GunUI/FireModes/Mode1/Button\n"
                                      "hold 540 1000 3.5\nwait 0.5\n");
    // The light saber's battery run down: the recharge panel with its medium rectangle.
    RegisterScreen("RechargePanel", Gameplay(WeaponType::LightSaber, 1) + kPastLoading +
                                        "hold 540 800 13\nwait 1\n");
    RegisterScreen("Module/Smoking", kPastSplash + kSmokingModule);
    RegisterScreen("Module/Bomb",
                   kPastSplash + "click Canvas/Selection/Modules/BombModule\nwait 3.6\n");
    RegisterScreen("Ad/Splash", "wait 2\n");
    RegisterScreen("Ad/Banner", kPastSplash);
    RegisterScreen("Ad/Rewarded", Gameplay(WeaponType::LightSaber, 1) + kPastLoading +
                                      "click Canvas/Gameplay/Backgrounds\nwait 1\n"
                                      "click Canvas/BGPanel/Body/Choices/BG2\nwait 5\n");
    RegisterScreen("Ad/MediumRectangle", Gameplay(WeaponType::LightSaber, 1) + kPastLoading +
                                             "hold 540 800 13\nwait 1\n");
    // No touch for longer than the idle time in gameplay.
    RegisterScreen("Ad/Interstitial", Gameplay(WeaponType::LightSaber, 1) + "wait 60\n");
    // The second return from the background: a first launch shows none on its first.
    RegisterScreen("Ad/AppOpen",
                   kPastSplash + "pause\nwait 1\nresume\nwait 1\npause\nwait 1\nresume\nwait 1\n");
    benchmark::RegisterBenchmark("Floor/FullScreenBlendedBlit", FullScreenBlendedBlit)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Floor/FrameCopy", FrameCopy)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Still/MainMenuFrame", StillMainMenuFrame)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
