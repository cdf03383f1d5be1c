/*
 * Checks which textures the sprite cache makes, shares, refuses and drops. The fixture gives it a
 * software renderer drawing into a small surface in memory, so no window is needed. Each test
 * builds its own cache through Cache(), asks for sprites at pixel sizes, and judges the outcome by
 * the returned pointers, the texture count and the bytes held at four per pixel. Sprites drawn
 * from JSON art and sprites made from written textures are tested apart, because the cache keeps
 * them by different rules.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessVideo.h"
#include "app/SpriteTextureCache.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace {

// Every call makes a new sprite, even for a path used before. The square fills its whole canvas,
// so the colour alone decides whether any pixel is see-through.
std::shared_ptr<const engine::Sprite> Square(const char* path, const char* colour) {
    // The extra braces around the shape make "shapes" a list holding one object.
    nlohmann::json art = {
        {"width", 10},
        {"height", 10},
        {"shapes",
         {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 10}, {"h", 10}, {"color", colour}}}}};
    return std::make_shared<engine::Sprite>(path, 10.0f, 10.0f, 100.0f, std::move(art));
}

class TextureCache : public ::testing::Test {
protected:
    TextureCache() {
        app::HeadlessVideo::Ensure();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    // The order matters: the cache's textures belong to the renderer and the renderer draws into
    // the surface, so each goes before what it depends on. Left to the member's own destructor,
    // the cache would go last.
    ~TextureCache() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // A second call replaces the cache, and references to the earlier one then dangle. The default
    // budget is 96 MiB.
    app::SpriteTextureCache& Cache(std::size_t budget = 96u << 20) {
        cache_ = std::make_unique<app::SpriteTextureCache>(renderer_, &log_, budget);
        return *cache_;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    engine::Log log_;
    std::unique_ptr<app::SpriteTextureCache> cache_;
};

TEST_F(TextureCache, KeepsOneTexturePerSpriteAndSize) {
    app::SpriteTextureCache& cache = Cache();
    const auto red = Square("red.json", "#FF0000");
    SDL_Texture* small = cache.Get(red, 20, 10);
    ASSERT_NE(small, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(cache.Get(red, 20, 10), small);
    EXPECT_NE(cache.Get(red, 40, 10), small);
    // Another sprite of the same path is other art, not the same texture.
    EXPECT_NE(cache.Get(Square("red.json", "#00FF00"), 20, 10), small);
    // Red at two sizes and green at one. The green sprite was a temporary and is gone by now, yet
    // its texture still counts.
    EXPECT_EQ(cache.TextureCount(), 3u);
    EXPECT_EQ(cache.bytes(), (20u * 10 + 40 * 10 + 20 * 10) * 4);
}

TEST_F(TextureCache, DropsTheLeastRecentlyUsedOverItsBudget) {
    // Room for two 10 x 10 textures.
    app::SpriteTextureCache& cache = Cache(2 * 10 * 10 * 4);
    const auto a = Square("a.json", "#FF0000");
    const auto b = Square("b.json", "#00FF00");
    const auto c = Square("c.json", "#0000FF");
    SDL_Texture* first = cache.Get(a, 10, 10);
    cache.Get(b, 10, 10);
    EXPECT_EQ(cache.Get(a, 10, 10), first);  // a is now the most recent
    // A third texture would make 1200 bytes against a budget of 800, and b has gone unused the
    // longest since a was asked for again.
    cache.Get(c, 10, 10);                    // b goes
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(cache.bytes(), 2u * 10 * 10 * 4);
    EXPECT_EQ(cache.Get(a, 10, 10), first);
}

TEST_F(TextureCache, ArtThatCannotBeDrawnGetsNoTextureAndOneWarning) {
    app::SpriteTextureCache& cache = Cache();
    nlohmann::json broken = {{"width", 10}, {"height", 10}, {"shapes", {{{"type", "star"}}}}};
    const auto sprite =
        std::make_shared<engine::Sprite>("art/broken.json", 10.0f, 10.0f, 100.0f, broken);
    EXPECT_EQ(cache.Get(sprite, 10, 10), nullptr);
    // Another size is another request for the same broken art, yet the log must still hold a
    // single line.
    EXPECT_EQ(cache.Get(sprite, 12, 12), nullptr);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].text.find("art/broken.json"), std::string::npos);
    EXPECT_NE(log_.Lines()[0].text.find("unknown type"), std::string::npos);

    // This sprite is given no art at all, which yields null just as a null sprite does.
    const auto picture = std::make_shared<engine::Sprite>("art/photo.png", 10.0f, 10.0f, 100.0f);
    EXPECT_EQ(cache.Get(picture, 10, 10), nullptr);
    EXPECT_EQ(cache.Get(nullptr, 10, 10), nullptr);
}

TEST_F(TextureCache, ArtBlownUpPastTheScreenIsDrawnNoLargerThanTheScreen) {
    // A picture scaled to a hundred screens would otherwise ask for gigabytes of pixels.
    app::SpriteTextureCache& cache = Cache();
    cache.SetLargestDrawnSide(1920);
    SDL_Texture* huge = cache.Get(Square("red.json", "#FF0000"), 108000, 50);
    ASSERT_NE(huge, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(huge, nullptr, nullptr, &w, &h);
    // Each side is capped on its own: the width falls from 108000 to 1920 while the height stays
    // at 50.
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(cache.bytes(), 1920u * 50 * 4);
}

// Forty pictures of 256 x 256 come to 10 MiB, far below the default budget, so the budget alone
// would keep them all. At most one may remain once their owners are gone.
TEST_F(TextureCache, LetsGoOfWrittenPicturesTheGameHasLetGoOf) {
    app::SpriteTextureCache& cache = Cache();
    // A picture made, shown and dropped again and again, as a square remade for every hue.
    for (int i = 0; i < 40; ++i) {
        auto texture = std::make_shared<engine::Texture>(256, 256, true);
        ASSERT_NE(cache.Get(engine::Sprite::FromTexture(texture, 100), 256, 256), nullptr);
    }
    EXPECT_LE(cache.bytes(), 256u * 256 * 4);
}

TEST_F(TextureCache, KeepsOnlyTheMostRecentWrittenPicturesStillHeld) {
    app::SpriteTextureCache& cache = Cache();
    // Holding the sprites rules out their release as the reason for dropping textures, which
    // leaves the limit on their number.
    std::vector<std::shared_ptr<const engine::Sprite>> held;
    for (std::size_t i = 0; i < 3 * app::SpriteTextureCache::kMostPixelTextures; ++i) {
        held.push_back(
            engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, true), 100));
        ASSERT_NE(cache.Get(held.back(), 64, 64), nullptr);
    }
    EXPECT_EQ(cache.bytes(), app::SpriteTextureCache::kMostPixelTextures * 64 * 64 * 4);
    // The one used last is still there, written pixels and all.
    EXPECT_NE(cache.Get(held.back(), 64, 64), nullptr);
}

TEST_F(TextureCache, TellsArtWithoutAClearPixelFromArtWithOne) {
    app::SpriteTextureCache& cache = Cache();
    const auto solid = Square("solid.json", "#FF0000");
    // The last two digits are the opacity, 0x80 or 128 of 255.
    const auto seeThrough = Square("glass.json", "#FF000080");
    ASSERT_NE(cache.Get(solid, 20, 20), nullptr);
    ASSERT_NE(cache.Get(seeThrough, 20, 20), nullptr);
    EXPECT_TRUE(cache.Opaque(solid.get(), 20, 20));
    EXPECT_FALSE(cache.Opaque(seeThrough.get(), 20, 20));
    // The answer belongs to a texture already made at that size; without one it is false, even for
    // solid art.
    EXPECT_FALSE(cache.Opaque(solid.get(), 30, 30)) << "not made at that size";
}

}  // namespace
