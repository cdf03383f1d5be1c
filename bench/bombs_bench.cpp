#include <benchmark/benchmark.h>

#include "HeapCount.h"
#include "ItemInHand.h"
#include "app/Game.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BS_TimeBombHandler.h"
#include "core/WeaponType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"
#include "gameplay/MS_GameManger.h"

namespace {

constexpr double kFrame = ItemInHand::kFrame;

/// Heap blocks per measured frame: those taken while the measurement is paused do not count.
class AllocationsPerFrame {
public:
    void Pause() { taken_ += HeapBlocksTaken() - since_; }
    void Resume() { since_ = HeapBlocksTaken(); }
    void Report(benchmark::State& state) {
        Pause();
        state.counters["allocs/frame"] = benchmark::Counter(
            static_cast<double>(taken_) / static_cast<double>(state.iterations()));
    }

private:
    std::uint64_t since_ = HeapBlocksTaken();
    std::uint64_t taken_ = 0;
};

/// Measures frames of play; every `every` frames, outside the measurement and its heap count,
/// `again` sets the item up anew before what it counts down runs out.
template <class Again>
void MeasureFrames(benchmark::State& state, ItemInHand& p, int every, Again again) {
    int frames = 0;
    AllocationsPerFrame heap;
    for (auto _ : state) {
        p.world.Step(kFrame);
        if (++frames % every == 0) {
            state.PauseTiming();
            heap.Pause();
            again();
            heap.Resume();
            state.ResumeTiming();
        }
    }
    heap.Report(state);
}

/// A frame of a digital time bomb being set: a press of "+" every half second, the display
/// rewritten on the next physics step. Nothing here needs the heap.
void SettingTimeBombStep(benchmark::State& state) {
    ItemInHand p(WeaponType::TimeBomb, 0);
    auto* bomb = p.world.FindObjectOfType<BS_TimeBombHandler>();
    int frames = 0;
    AllocationsPerFrame heap;
    for (auto _ : state) {
        if (++frames % 30 == 0) {
            if (bomb->minutes() >= 60) {
                bomb->_reloadBomb();
            }
            bomb->AddTime();
        }
        p.world.Step(kFrame);
    }
    heap.Report(state);
}
BENCHMARK(SettingTimeBombStep);

/// A frame of a digital time bomb counting down from an hour: the display rewritten every
/// second, a tick with its sound and vibration every second.
void CountingTimeBombStep(benchmark::State& state) {
    ItemInHand p(WeaponType::TimeBomb, 0);
    auto* bomb = p.world.FindObjectOfType<BS_TimeBombHandler>();
    const auto start = [&] {
        while (bomb->minutes() < 60) {
            bomb->AddTime();
        }
        bomb->StartCountDown();
    };
    start();
    // Before the hour is up, it is set again.
    MeasureFrames(state, p, 180000, [&] {
        bomb->_reloadBomb();
        start();
    });
}
BENCHMARK(CountingTimeBombStep);

/// A frame of a clock time bomb counting down a full turn, its needle turned every step.
void CountingClockBombStep(benchmark::State& state) {
    ItemInHand p(WeaponType::TimeBomb, 2);
    auto* bomb = p.world.FindObjectOfType<BS_TimeBombHandler>();
    const auto start = [&] {
        for (int i = 0; i < 10; ++i) {
            bomb->AddClockTime();
        }
        bomb->StartClockCountDown();
    };
    start();
    // Before the minute is up, it is set again.
    MeasureFrames(state, p, 3000, [&] {
        bomb->_reloadBomb();
        start();
    });
}
BENCHMARK(CountingClockBombStep);

/// A frame of a grenade: pulled, its pin falling under physics, its blast and its flare, the
/// reload offered; every three seconds, outside the measurement, it is set up and pulled again.
void GrenadeInUseStep(benchmark::State& state) {
    ItemInHand p(WeaponType::Garnade, 0);
    auto* grenade = p.world.FindObjectOfType<BS_BombHandler>();
    grenade->PinFalling();
    MeasureFrames(state, p, 180, [&] {
        grenade->_reloadBomb();
        grenade->PinFalling();
    });
}
BENCHMARK(GrenadeInUseStep);

}  // namespace

BENCHMARK_MAIN();
