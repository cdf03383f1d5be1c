#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "colorpicker/HSBColor.h"
#include "colorpicker/HSBSquare.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace {

constexpr int kSide = 256;
constexpr std::size_t kPixels = static_cast<std::size_t>(kSide) * kSide;
constexpr std::size_t kBytesOfColours = kPixels * sizeof(engine::Color);  // 1 MiB

/// A hue that moves on each call, as a drag of the hue strip does.
float NextHue(int& step) {
    step = (step + 37) % 1000;
    return static_cast<float>(step) / 1000.0f;
}

/// What the picker does for a hue it has not seen: the square's colours and the texture
/// that shows them, both in buffers kept from one square to the next.
void GenerateSquare(benchmark::State& state) {
    std::vector<engine::Color> colours(kPixels);
    engine::Texture texture(kSide, kSide, true);
    int step = 0;
    for (auto _ : state) {
        HSBSquare::Fill(HSBColor(NextHue(step), 1, 1, 1), kSide, colours, texture.MutablePixels());
        texture.Apply();
        benchmark::DoNotOptimize(colours.data());
        benchmark::DoNotOptimize(texture.MutablePixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytesOfColours));
}
BENCHMARK(GenerateSquare);

/// The square written the obvious way: one full conversion per pixel.
void PerPixelReference(benchmark::State& state) {
    std::vector<engine::Color> colours(kPixels);
    int step = 0;
    for (auto _ : state) {
        const float hue = NextHue(step);
        for (int j = 0; j < kSide; ++j) {
            for (int i = 0; i < kSide; ++i) {
                const float s = engine::Mathf::Clamp01(static_cast<float>(i) / (kSide - 1));
                const float b = engine::Mathf::Clamp01(static_cast<float>(j) / (kSide - 1));
                colours[static_cast<std::size_t>(i + j * kSide)] =
                    HSBColor::ToColor(HSBColor(hue, s, b, 1));
            }
        }
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytesOfColours));
}
BENCHMARK(PerPixelReference);

/// The floor: the same megabyte of colours written with no arithmetic at all.
void PlainWrite(benchmark::State& state) {
    std::vector<engine::Color> colours(kPixels);
    int step = 0;
    for (auto _ : state) {
        const engine::Color colour{NextHue(step), 0.5f, 0.25f, 1};
        for (std::size_t k = 0; k < kPixels; ++k) {
            colours[k] = colour;
        }
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytesOfColours));
}
BENCHMARK(PlainWrite);

}  // namespace

BENCHMARK_MAIN();
