#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "app/Game.h"
#include "app/HeadlessVideo.h"
#include "app/Screenshot.h"
#include "core/WeaponType.h"
#include "engine/PlayerPrefs.h"
#include "gameplay/MS_GameManger.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

/// A whole gameplay frame with the pistol in hand, drawn by the software renderer at the
/// phone's full size; the art has been drawn once already, as it is after the first frame.
void GameplayFrameInTheSoftwareRenderer(benchmark::State& state) {
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
    game.Start();
    engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(WeaponType::HandGun));
    MS_GameManger::GunId = 0;
    game.world().LoadScene(2);
    game.world().Run(1.0, 1.0 / 60);
    app::Screenshot shot(game.world(), kWidth, kHeight);
    shot.Render();
    for (auto _ : state) {
        benchmark::DoNotOptimize(shot.Render().images);
    }
}
BENCHMARK(GameplayFrameInTheSoftwareRenderer)->Unit(benchmark::kMillisecond);

/// The floor under any frame: one full-screen picture blended onto the same kind of surface.
void FullScreenTextureCopy(benchmark::State& state) {
    app::HeadlessVideo::Ensure();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xFF000000u | static_cast<Uint32>(i * 2654435761u >> 8);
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

}  // namespace

BENCHMARK_MAIN();
