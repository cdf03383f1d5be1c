#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "HeapCount.h"
#include "app/AudioRecorder.h"
#include "engine/AssetLibrary.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesASecond = 60;

/// A world playing what a held saber and a gun make: the hum looping, and a shot every quarter
/// of a second over it.
struct Noisy {
    engine::World world;
    engine::AssetLibrary library{PRANK_CONTENT_DIR};
    engine::AudioSource* gun = nullptr;
    int frame = 0;

    Noisy() {
        // As in the headless runner: the trace goes nowhere and is not kept.
        world.trace().KeepNothing();
        engine::InstallAudio(world);
        auto& hum = world.CreateObject("Hum").AddComponent<engine::AudioSource>();
        hum.clip = library.LoadAudioClip("sounds/devices/saber_hum.json");
        hum.loop = true;
        hum.Play();
        gun = &world.CreateObject("Gun").AddComponent<engine::AudioSource>();
        gun->clip = library.LoadAudioClip("sounds/guns/pistol_shot1.json");
    }
    void Second() {
        for (int i = 0; i < kFramesASecond; ++i) {
            if (++frame % 15 == 0) {
                gun->Play();
            }
            world.Step(kFrame);
        }
    }
};

void Run(benchmark::State& state, Noisy& noisy) {
    noisy.Second();  // every clip rendered once, every list grown
    const std::uint64_t before = HeapBlocksTaken();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        noisy.Second();
        frames += kFramesASecond;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(HeapBlocksTaken() - before) / static_cast<double>(frames);
    state.SetItemsProcessed(state.iterations() * app::AudioRecorder::kSampleRate);
}

/// A second of play (60 frames) with nothing recorded: the world's own share.
void SecondOfPlay(benchmark::State& state) {
    Noisy noisy;
    Run(state, noisy);
}
BENCHMARK(SecondOfPlay)->Unit(benchmark::kMillisecond);

/// The same second mixed and written as a WAV file (to /dev/null, so the disk does not count):
/// the difference is what recording costs; items are frames of sound.
void SecondOfPlayRecorded(benchmark::State& state) {
    Noisy noisy;
    auto& recorder =
        noisy.world.AddSystem<app::AudioRecorder>(noisy.world, PRANK_CONTENT_DIR, "/dev/null");
    Run(state, noisy);
    recorder.Finish();
}
BENCHMARK(SecondOfPlayRecorded)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
