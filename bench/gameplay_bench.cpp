#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ItemInHand.h"
#include "app/Game.h"
#include "app/Screenshot.h"
#include "core/WeaponType.h"
#include "engine/Button.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Trace.h"
#include "gameplay/MS_GameManger.h"

namespace {

constexpr double kFrame = ItemInHand::kFrame;

/// A frame of the gameplay scene with the finger down: a light saber humming or a pistol on
/// automatic fire. Every few seconds of game time, outside the measurement, the finger lifts
/// and the item is recharged or reloaded, so the whole run measures the item in use.
void HeldFingerStep(benchmark::State& state, WeaponType kind, int id, bool automatic) {
    ItemInHand g(kind, id);
    if (automatic) {
        engine::GameObject* mode = g.world.FindPath("Canvas/Gameplay/GunUI/FireModes/Mode1/Button");
        g.world.RunBetweenFrames([&] { mode->GetComponent<engine::Button>()->Click(); });
        g.world.Step(kFrame);
    }
    const engine::Vector2 finger{540, 900};
    g.world.input().FeedPointerDown(finger);
    int frames = 0;
    for (auto _ : state) {
        g.world.Step(kFrame);
        if (++frames % 180 == 0) {
            state.PauseTiming();
            g.world.input().FeedPointerUp(finger);
            g.world.Step(kFrame);
            g.Reload();
            g.world.input().FeedPointerDown(finger);
            state.ResumeTiming();
        }
    }
}

void IdleStep(benchmark::State& state, WeaponType kind, int id) {
    ItemInHand g(kind, id);
    for (auto _ : state) {
        g.world.Step(kFrame);
    }
}

void IdleSaberStep(benchmark::State& state) {
    IdleStep(state, WeaponType::LightSaber, 1);
}
void HeldSaberStep(benchmark::State& state) {
    HeldFingerStep(state, WeaponType::LightSaber, 1, false);
}
void IdlePistolStep(benchmark::State& state) {
    IdleStep(state, WeaponType::HandGun, 0);
}
void AutomaticPistolStep(benchmark::State& state) {
    HeldFingerStep(state, WeaponType::HandGun, 0, true);
}
BENCHMARK(IdleSaberStep);
BENCHMARK(HeldSaberStep);
BENCHMARK(IdlePistolStep);
BENCHMARK(AutomaticPistolStep);

/// A gameplay frame stepped and drawn by the software renderer at the phone's size, with
/// extra sprites scattered over the view: what drawing costs per sprite.
void GameplayStepAndDrawWithSprites(benchmark::State& state) {
    ItemInHand g(WeaponType::HandGun, 0);
    const auto sprite = g.game.loader().assets().LoadSprite("art/effects/smoke.json");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = g.world.CreateObject("extra " + std::to_string(i));
        o.transform().position({static_cast<float>(i % 50) * 0.2f - 5,
                                static_cast<float>(i / 50 % 40) * 0.25f - 5, 0});
        o.transform().localScale({0.2f, 0.2f, 1});
        o.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    }
    app::Screenshot shot(g.world, 1080, 1920);
    g.world.Step(kFrame);
    shot.Render();  // the art is drawn once, as it is after the first frame
    for (auto _ : state) {
        g.world.Step(kFrame);
        benchmark::DoNotOptimize(shot.Render().images);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(GameplayStepAndDrawWithSprites)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
