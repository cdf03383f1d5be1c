#include "engine/Color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void Color32::FromColors(const Color* from, Color32* to, std::size_t count) {
    std::size_t k = 0;
#if defined(__SSE2__)
    // Four colours a turn. The float-to-integer conversion rounds as the processor is set to,
    // halves to even by default, exactly as nearbyint in ToByte does; limiting to 0..1 first
    // keeps every value a byte, and NaN, which max turns into 0, reads as 0 there too.
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 scale = _mm_set1_ps(255.0f);
    const auto bytes = [&](const Color& c) {
        const __m128 v = _mm_loadu_ps(&c.r);
        return _mm_cvtps_epi32(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, zero), one), scale));
    };
    for (; k + 4 <= count; k += 4) {
        const __m128i low = _mm_packs_epi32(bytes(from[k]), bytes(from[k + 1]));
        const __m128i high = _mm_packs_epi32(bytes(from[k + 2]), bytes(from[k + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_packus_epi16(low, high));
    }
#endif
    for (; k < count; ++k) {
        to[k] = FromColor(from[k]);
    }
}

}  // namespace engine
