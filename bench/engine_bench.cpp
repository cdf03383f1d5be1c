#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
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

}  // namespace

BENCHMARK_MAIN();
