#include "colorpicker/HSBSquare.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

float Fraction(int index, int size) {
    if (size < 2) {
        return 0;
    }
    return engine::Mathf::Clamp01(static_cast<float>(index) / static_cast<float>(size - 1));
}

/// One row: each column's shares times the row's brightness, alpha (times 1) as it is.
void FillRow(const engine::Color* columns, float brightness, engine::Color* row,
             std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 factor = _mm_setr_ps(brightness, brightness, brightness, 1.0f);
    for (; i < count; ++i) {
        _mm_storeu_ps(&row[i].r, _mm_mul_ps(factor, _mm_loadu_ps(&columns[i].r)));
    }
#endif
    for (; i < count; ++i) {
        row[i].r = brightness * columns[i].r;
        row[i].g = brightness * columns[i].g;
        row[i].b = brightness * columns[i].b;
        row[i].a = columns[i].a;
    }
}

/// FillRow, and each colour as bytes into `pixels` in the same pass. Only for an alpha in
/// 0..1: then every channel already is, the limiting of Color32::FromColor changes nothing and
/// is left out, and the rest is its very multiply and rounding.
void FillRowWithPixels(const engine::Color* columns, float brightness, engine::Color* row,
                       engine::Color32* pixels, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 factor = _mm_setr_ps(brightness, brightness, brightness, 1.0f);
    const __m128 scale = _mm_set1_ps(255.0f);
    for (; i + 4 <= count; i += 4) {
        const __m128 c0 = _mm_mul_ps(factor, _mm_loadu_ps(&columns[i].r));
        const __m128 c1 = _mm_mul_ps(factor, _mm_loadu_ps(&columns[i + 1].r));
        const __m128 c2 = _mm_mul_ps(factor, _mm_loadu_ps(&columns[i + 2].r));
        const __m128 c3 = _mm_mul_ps(factor, _mm_loadu_ps(&columns[i + 3].r));
        _mm_storeu_ps(&row[i].r, c0);
        _mm_storeu_ps(&row[i + 1].r, c1);
        _mm_storeu_ps(&row[i + 2].r, c2);
        _mm_storeu_ps(&row[i + 3].r, c3);
        // Rounded as the processor is set to: halves to even, as nearbyint.
        const __m128i low = _mm_packs_epi32(_mm_cvtps_epi32(_mm_mul_ps(c0, scale)),
                                            _mm_cvtps_epi32(_mm_mul_ps(c1, scale)));
        const __m128i high = _mm_packs_epi32(_mm_cvtps_epi32(_mm_mul_ps(c2, scale)),
                                             _mm_cvtps_epi32(_mm_mul_ps(c3, scale)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
#endif
    FillRow(columns + i, brightness, row + i, count - i);
    engine::Color32::FromColors(row + i, pixels + i, count - i);
}

}  // namespace

void HSBSquare::Fill(const HSBColor& hueAndAlpha, int size, std::vector<engine::Color>& colours,
                     engine::Color32* pixels) {
    const std::size_t side = size > 0 ? static_cast<std::size_t>(size) : 0;
    colours.resize(side * side);
    if (side == 0) {
        return;
    }
    // Per column: the hue's share of each channel at that saturation, alpha in the fourth lane.
    // Shares lie in 0..1 and so do brightnesses, so every product does too and the limiting
    // ToColor applies can never change it: it is left out of the per-pixel loop. Alpha times 1
    // is alpha, so the vector multiply copies it exactly.
    thread_local std::vector<engine::Color> scratch;
    scratch.resize(side);
    engine::Color* columns = scratch.data();
    const HSBColor::Sector sector = HSBColor::SectorOf(hueAndAlpha.h);
    for (std::size_t i = 0; i < side; ++i) {
        engine::Color share = HSBColor::HueShare(sector, Fraction(static_cast<int>(i), size));
        share.a = hueAndAlpha.a;
        columns[i] = share;
    }
    const bool alphaInRange = hueAndAlpha.a >= 0 && hueAndAlpha.a <= 1;
    for (std::size_t j = 0; j < side; ++j) {
        engine::Color* row = colours.data() + j * side;
        const float brightness = Fraction(static_cast<int>(j), size);
        if (!pixels) {
            FillRow(columns, brightness, row, side);
        } else if (alphaInRange) {
            FillRowWithPixels(columns, brightness, row, pixels + j * side, side);
        } else {
            FillRow(columns, brightness, row, side);
            engine::Color32::FromColors(row, pixels + j * side, side);
        }
    }
}
