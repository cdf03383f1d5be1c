// The advertising layer's share of a frame: the ad manager's timers, the adapter and the local
// services' step, once everything has started and nothing is due. Each benchmark also counts
// the allocations a frame makes ("allocs/frame"), which stays 0 in that steady state.

#include <benchmark/benchmark.h>

#include <memory>

#include "HeapCount.h"
#include "ads/AdsRegistry.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "engine/EngineSetup.h"
#include "engine/MemorySettingsStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/AdServices.h"
#include "platform/DeviceServices.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct AdsWorld {
    engine::World world;
    engine::MemorySettingsStore store;
    engine::ScopedPlayerPrefs prefs{store};

    explicit AdsWorld(bool withAds) {
        engine::InstallEngine(world);
        platform::InstallHeadlessDevices(world);
        world.trace().KeepNothing();
        if (!withAds) {
            return;
        }
        platform::InstallAdServices(world, {});
        RegisterAdsComponents(world.registry());
        engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);
        auto s = std::make_shared<TQ_AdsSetting>();
        s->bannerIds = {"ca-app-pub-1111111111111111/1000000000"};
        s->rewardedIds = {"ca-app-pub-1111111111111111/3000000000"};
        s->PlayIdleInterstital = s->AutoplayInterstitial = true;
        // Long enough that no timer fires while measuring.
        s->IdleAdTime = s->AutoAdTimer = s->InterAdGap = 3600;
        engine::GameObject& o = world.CreateTemplate("Ads");
        o.AddComponent<TQ_AdsManager>().Setting = s;
        world.Adopt(o);
        world.Run(10, kFrame);  // started, ads loaded, the banner shown
    }
};

void Frames(benchmark::State& state, bool withAds) {
    AdsWorld w(withAds);
    long frames = 0;
    const std::uint64_t before = HeapBlocksTaken();
    for (auto _ : state) {
        w.world.Step(kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(HeapBlocksTaken() - before) / frames : 0;
}

void EmptyFrame(benchmark::State& state) {
    Frames(state, false);
}
void FrameWithAdsIdle(benchmark::State& state) {
    Frames(state, true);
}

// 100,000 frames are 28 minutes of play: inside the hour before the first idle and auto-play
// attempts, so only the steady state is measured.
BENCHMARK(EmptyFrame)->Iterations(100000);
BENCHMARK(FrameWithAdsIdle)->Iterations(100000);

}  // namespace

BENCHMARK_MAIN();
