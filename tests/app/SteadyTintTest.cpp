/*
 * Compares two ways of drawing a tinted picture, pixel by pixel. One surface is drawn by SDL's
 * software renderer with colour and alpha modulation, the other by SteadyTint straight into the
 * pixels. Both start from the same background, art, place and clip, so any difference comes from
 * the blending or the clipping. Background and art are generated from fixed seeds, which makes a
 * failure repeatable.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/HeadlessVideo.h"
#include "app/RgbaImage.h"
#include "app/SteadyTint.h"

namespace {

// The place also gives the art its size, so the picture is copied one to one and scaling plays no
// part.
struct Case {
    const char* name;
    SDL_Color tint;
    SDL_Rect place;  // where the picture lands, partly off the surface or the clip
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Lets unique_ptr free the surface even when an assertion leaves the test early.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// Numbers that cover every byte value, the same on every run.
std::uint8_t Noise(std::uint32_t& state) {
    // A linear congruential step, wrapping at 32 bits. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
}

// The seed is fixed, so two calls of the same size give identical surfaces, and the comparison
// relies on that.
Surface Background(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    std::uint32_t state = 7;
    auto* pixels = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        pixels[i] = 0xFF000000u | std::uint32_t{Noise(state)} << 16 |
                    std::uint32_t{Noise(state)} << 8 | Noise(state);
    }
    return s;
}

/// Art with every opacity: see-through, solid and all between.
app::RgbaImage Art(int w, int h) {
    app::RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    std::uint32_t state = 99;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = Noise(state);
        image.pixels[i + 1] = Noise(state);
        image.pixels[i + 2] = Noise(state);
        // Drawn even when the next line overrides it, so each pixel uses up four numbers.
        const std::uint8_t a = Noise(state);
        // i moves in steps of 4, so every tenth pixel is clear and every eleventh solid. Where
        // both apply, as at pixel 110, clear wins.
        image.pixels[i + 3] = i % 40 == 0 ? 0 : i % 44 == 0 ? 255 : a;
    }
    return image;
}

class SteadyTintBlend : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { app::HeadlessVideo::Ensure(); }
};

// The game's own blend of a steady tint gives exactly the bytes the software renderer's copy of
// the tinted texture gives, clipped and cut off at the surface's edges as it is.
TEST_P(SteadyTintBlend, DrawsWhatTheRenderersModulatedCopyDraws) {
    const Case& c = GetParam();
    constexpr int kW = 96;
    constexpr int kH = 80;
    // Columns 4 to 87 and rows 2 to 71, inside the surface on all sides, so the clip cuts more
    // than the surface's edges do.
    const SDL_Rect clip{4, 2, 84, 70};
    const app::RgbaImage art = Art(c.place.w, c.place.h);

    Surface byRenderer = Background(kW, kH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(byRenderer.get());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::vector<std::uint8_t> argb(art.pixels.size());
    SDL_ConvertPixels(art.width, art.height, SDL_PIXELFORMAT_RGBA32, art.pixels.data(),
                      art.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), art.width * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, art.width, art.height);
    SDL_UpdateTexture(texture, nullptr, argb.data(), art.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderCopy(renderer, texture, nullptr, &c.place);
    // The renderer may queue its drawing; the flush makes sure the surface holds the result before
    // it is read.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);

    Surface byGame = Background(kW, kH);
    app::SteadyTint(art, c.tint).BlendOnto(*byGame, c.place.x, c.place.y, clip);

    const auto* want = static_cast<const std::uint32_t*>(byRenderer->pixels);
    const auto* got = static_cast<const std::uint32_t*>(byGame->pixels);
    int differing = 0;
    for (int i = 0; i < kW * kH; ++i) {
        // The top byte is unused in this format and is masked off. The count rises only for
        // differing pixels, and the first five are reported: seven differences give five messages
        // and a total of 7.
        if ((want[i] & 0xFFFFFFu) != (got[i] & 0xFFFFFFu) && ++differing <= 5) {
            ADD_FAILURE() << "pixel " << i % kW << "," << i / kW << ": " << std::hex
                          << (got[i] & 0xFFFFFFu) << " not " << (want[i] & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(differing, 0);
}

// Opacity and Colour run off the left and top edges, Both off the right and bottom. Faint covers
// the surface exactly, and at an alpha of 3 in 255 the result hangs on rounding.
INSTANTIATE_TEST_SUITE_P(Tints, SteadyTintBlend,
                         ::testing::Values(Case{"Opacity", {255, 255, 255, 217}, {-10, 5, 70, 60}},
                                           Case{"Colour", {255, 102, 178, 255}, {30, -8, 80, 70}},
                                           Case{"Both", {77, 255, 153, 128}, {20, 20, 90, 75}},
                                           Case{"Faint", {255, 255, 255, 3}, {0, 0, 96, 80}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
