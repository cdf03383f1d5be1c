/*
 * Turns the raw 64-bit draws of one seeded Mersenne Twister into numbers within a range. A call
 * takes one draw, except that an empty integer range takes none, so an added or dropped call
 * shifts the results after it.
 */
#include "engine/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Drawn by hand rather than with std::uniform_int_distribution, whose results differ between
    // standard libraries: a seed must replay the same everywhere.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(engine_() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // The top 53 bits over 2^53 - 1, so the largest draw gives exactly 1 and maxInclusive can be
    // reached.
    const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

double Random::Unit() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int64_t Random::Between(std::int64_t minInclusive, std::int64_t maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(maxInclusive) - static_cast<std::uint64_t>(minInclusive) + 1;
    // The full 64-bit range wraps span to 0, which must not reach the modulo.
    const std::uint64_t draw = span == 0 ? engine_() : engine_() % span;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(minInclusive) + draw);
}

}  // namespace engine
