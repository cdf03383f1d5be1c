#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The world's one source of chance. Seeded, so the same run with the same seed plays the same.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float value() { return Range(0.0f, 1.0f); }
    /// A double in [0, 1): below 1 always, so `Unit() < rate` never passes a rate of 0 and
    /// always passes a rate of 1.
    double Unit();
    /// An integer in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    std::int64_t Between(std::int64_t minInclusive, std::int64_t maxInclusive);

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
