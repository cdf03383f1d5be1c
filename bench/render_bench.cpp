#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include <sys/resource.h>

#include "ItemInHand.h"
#include "app/Game.h"
#include "app/HeadlessVideo.h"
#include "app/SceneRenderer.h"
#include "app/Screenshot.h"
#include "colorpicker/Slider.h"
#include "core/WeaponType.h"
#include "engine/Camera.h"
#include "engine/PlayerPrefs.h"
#include "gameplay/MS_GameManger.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

/// A whole gameplay frame with the pistol in hand, past the loading panel that covers the screen
/// for the scene's first 4 s, drawn by the software renderer at the phone's full size; the art
/// has been drawn once already, as it is after the first frame.
void GameplayFrameInTheSoftwareRenderer(benchmark::State& state) {
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
    game.Start();
    engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(WeaponType::HandGun));
    MS_GameManger::GunId = 0;
    game.world().LoadScene(2);
    game.world().Run(4.5, 1.0 / 60);
    app::Screenshot shot(game.world(), kWidth, kHeight);
    shot.Render();
    for (auto _ : state) {
        benchmark::DoNotOptimize(shot.Render().images);
    }
}
BENCHMARK(GameplayFrameInTheSoftwareRenderer)->Unit(benchmark::kMillisecond);

/// The floor under any frame: one full-screen picture blended onto the same kind of surface.
/// Its pixels are half seen, so the renderer cannot copy them as opaque ones.
void FullScreenTextureCopy(benchmark::State& state) {
    app::HeadlessVideo::Ensure();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0x80000000u | (static_cast<Uint32>(i * 2654435761u >> 8) & 0xFFFFFFu);
    }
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
BENCHMARK(FullScreenTextureCopy)->Unit(benchmark::kMillisecond);

/// The colour palette open over the pistol and its hue strip dragged through a thousand values,
/// every frame drawn at the phone's size: what the renderer's caches hold by the end, how often
/// they found what they needed, and the process's peak memory (which includes the game's own).
void HueDragDrawn(benchmark::State& state) {
    ItemInHand g(WeaponType::HandGun, 0);
    app::Screenshot shot(g.world, kWidth, kHeight);
    engine::GameObject* button = g.world.FindPath("Canvas/Gameplay/Palette");
    g.world.RunBetweenFrames([&] { button->GetComponent<engine::Button>()->Click(); });
    g.world.Run(1.0, ItemInHand::kFrame);
    engine::GameObject* strip = g.world.FindPath("ColorPicker/Spectrum");
    if (!strip) {
        state.SkipWithError("no hue strip");
        return;
    }
    const engine::Camera* camera = engine::Camera::main(g.world);
    const engine::Vector3 middle = strip->transform().position();
    const float extent = strip->GetComponent<Slider>()->maxExtent();
    auto at = [&](float halfLengths) {
        return camera->WorldToScreenPoint({middle.x, middle.y + halfLengths * extent, 0}).XY();
    };
    for (auto _ : state) {
        g.world.input().FeedPointerDown(at(-1));
        g.world.Step(ItemInHand::kFrame);
        for (int i = 0; i < 1000; ++i) {
            g.world.input().FeedPointerMove(at(-1 + 2 * static_cast<float>(i) / 1000));
            g.world.Step(ItemInHand::kFrame);
            benchmark::DoNotOptimize(shot.Render().images);
        }
        g.world.input().FeedPointerUp(at(1));
        g.world.Step(ItemInHand::kFrame);
    }
    const app::SpriteTextureCache& art = shot.scene().art();
    const app::TextTextures& texts = shot.scene().texts();
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["art_MiB"] = static_cast<double>(art.bytes()) / kMiB;
    state.counters["text_MiB"] = static_cast<double>(texts.bytes()) / kMiB;
    state.counters["art_hit_rate"] =
        static_cast<double>(art.hits()) /
        static_cast<double>(std::max<std::uint64_t>(1, art.hits() + art.misses()));
    state.counters["text_hit_rate"] =
        static_cast<double>(texts.hits()) /
        static_cast<double>(std::max<std::uint64_t>(1, texts.hits() + texts.misses()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(HueDragDrawn)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
