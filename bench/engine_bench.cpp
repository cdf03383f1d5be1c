#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

namespace {

/// An every-frame component with a little work, like a gun checking its input.
class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner)
public:
    float speed = 90;
    void Update() override {
        transform().localRotation(transform().localRotation() + speed * Time().deltaTime());
    }
};

/// The kind of operation buttons and delayed calls reach by name: one that counts, and one
/// that switches an effect object off and on as a muzzle flash does.
class Switch : public engine::Component {
    ENGINE_COMPONENT(Switch)
public:
    engine::Ref<engine::GameObject> effect;
    int count = 0;

    static void Describe(engine::Describer& d) {
        Component::Describe(d);
        d.Field("effect", &Switch::effect).Field("count", &Switch::count);
        d.Method("Count", &Switch::Count);
        d.Method("Toggle", &Switch::Toggle);
    }
    // Out of line, as game operations are: they live in their own files.
    [[gnu::noinline]] void Count() { ++count; }
    void Toggle() {
        if (engine::GameObject* e = effect.Get()) {
            e->SetActive(!e->activeSelf());
        }
    }
};

/// A type nobody else has, to be found among many others.
class Needle : public engine::Component {
    ENGINE_COMPONENT(Needle)
};

void FrameStepOfAThousandObjects(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.CreateObject("spinner").AddComponent<Spinner>();
    }
    world.Step(1.0 / 60);  // every Start done before measuring
    for (auto _ : state) {
        world.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameStepOfAThousandObjects)->Arg(1000);

void InstantiateAndDestroyAGunOfTwentyParts(benchmark::State& state) {
    engine::World world;
    world.registry().Add<Spinner>();
    engine::GameObject& root = world.CreateObject("gun");
    root.AddComponent<Spinner>();
    for (int i = 0; i < 19; ++i) {
        world.CreateObject("part", &root.transform()).AddComponent<Spinner>();
    }
    for (auto _ : state) {
        engine::GameObject& copy = world.Instantiate(root);
        world.Destroy(copy);
        world.Step(1.0 / 60);
    }
}
BENCHMARK(InstantiateAndDestroyAGunOfTwentyParts);

// ---- an operation by name against the same call in code ----------------------------------

struct SwitchWorld {
    engine::World world;
    Switch* target = nullptr;
    SwitchWorld() {
        engine::GameObject& holder = world.CreateObject("holder");
        target = &holder.AddComponent<Switch>();
        target->effect = &world.CreateObject("flash", &holder.transform());
        world.Step(1.0 / 60);
    }
};

void DirectCallOfACounter(benchmark::State& state) {
    SwitchWorld w;
    for (auto _ : state) {
        w.target->Count();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(w.target->count);
}
BENCHMARK(DirectCallOfACounter);

void CallByNameOfACounter(benchmark::State& state) {
    SwitchWorld w;
    const std::string name = "Count";
    for (auto _ : state) {
        w.target->CallOperation(name);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(w.target->count);
}
BENCHMARK(CallByNameOfACounter);

void DirectCallOfAnEffectSwitch(benchmark::State& state) {
    SwitchWorld w;
    for (auto _ : state) {
        w.target->Toggle();
    }
}
BENCHMARK(DirectCallOfAnEffectSwitch);

void CallByNameOfAnEffectSwitch(benchmark::State& state) {
    SwitchWorld w;
    const std::string name = "Toggle";
    for (auto _ : state) {
        w.target->CallOperation(name);
    }
}
BENCHMARK(CallByNameOfAnEffectSwitch);

/// A delayed call by name, scheduled and run: what Invoke costs a component each time.
void DelayedCallScheduledAndRun(benchmark::State& state) {
    SwitchWorld w;
    for (auto _ : state) {
        w.target->Invoke("Count", 0);
        w.world.Step(1.0 / 60);
    }
}
BENCHMARK(DelayedCallScheduledAndRun);

// ---- finding by type among many objects ----------------------------------------------------

void FindObjectOfTypeAmongMany(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.CreateObject("spinner").AddComponent<Spinner>();
    }
    world.CreateObject("needle").AddComponent<Needle>();
    world.Step(1.0 / 60);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.FindObjectOfType<Needle>());
    }
}
BENCHMARK(FindObjectOfTypeAmongMany)->Arg(100)->Arg(1000)->Arg(10000);

void FindObjectsOfTypeAmongMany(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.CreateObject("spinner").AddComponent<Spinner>();
        if (i % 10 == 0) {
            world.CreateObject("needle").AddComponent<Needle>();
        }
    }
    world.Step(1.0 / 60);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.FindObjectsOfType<Needle>());
    }
    state.SetItemsProcessed(state.iterations() * (count / 10));
}
BENCHMARK(FindObjectsOfTypeAmongMany)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

// A cigarette's puff at its thickest: the particles of a soft cloud, read every frame into
// the one buffer the renderer keeps.
void SoftSmokeCloudReadIntoAKeptBuffer(benchmark::State& state) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Smoke");
    object.SetActive(false);
    auto& smoke = object.AddComponent<engine::ParticleSystem>();
    smoke.emissionRate = static_cast<float>(state.range(0));
    smoke.startLifetime = 4;
    smoke.startSize = 0.45f;
    smoke.endSize = 3.8f;
    smoke.velocity = {0.18f, 1.4f};
    smoke.spread = 0.7f;
    smoke.fadeIn = 0.12f;
    smoke.endAlpha = 0;
    object.SetActive(true);
    world.Run(5, 1.0 / 60);
    std::vector<engine::Particle> cloud;
    for (auto _ : state) {
        smoke.Particles(cloud);
        benchmark::DoNotOptimize(cloud.data());
    }
    state.counters["particles"] = static_cast<double>(cloud.size());
}
BENCHMARK(SoftSmokeCloudReadIntoAKeptBuffer)->Arg(30)->Arg(40);

BENCHMARK_MAIN();
