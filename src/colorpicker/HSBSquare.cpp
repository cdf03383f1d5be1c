#include "colorpicker/HSBSquare.h"

#include <cstddef>

#if defined(__SSE2__)
#include <xmmintrin.h>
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
    thread_local std::vector<engine::Color> columns;
    columns.resize(side);
    for (std::size_t i = 0; i < side; ++i) {
        engine::Color share =
            HSBColor::HueShare(hueAndAlpha.h, Fraction(static_cast<int>(i), size));
        share.a = hueAndAlpha.a;
        columns[i] = share;
    }
    for (std::size_t j = 0; j < side; ++j) {
        engine::Color* row = colours.data() + j * side;
        FillRow(columns.data(), Fraction(static_cast<int>(j), size), row, side);
        if (pixels) {
            engine::Color32::FromColors(row, pixels + j * side, side);
        }
    }
}
