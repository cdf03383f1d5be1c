/*
 * Checks that drawing the game into a window with SDL's software renderer gives the same pixels as
 * a screenshot, even while part of the picture is reused between frames. The fixture builds a
 * small world of layered images and opens a hidden window. One SceneRenderer lives through all the
 * frames of the test, since the reuse it counts depends on what it kept from earlier ones. After
 * several frames the window's surface is compared with a fresh Screenshot of the same world, once
 * as it stands and once after the item has moved.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/HeadlessVideo.h"
#include "app/SceneRenderer.h"
#include "app/Screenshot.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EngineSetup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The size is written into the JSON as well as passed to the sprite, so the two agree.
std::shared_ptr<const engine::Sprite> Art(float width, float height, nlohmann::json shapes) {
    nlohmann::json art = {{"width", width}, {"height", height}, {"shapes", std::move(shapes)}};
    return std::make_shared<engine::Sprite>("test/art.json", width, height, 100.0f, std::move(art));
}

nlohmann::json Rect(float x, float y, float w, float h, const char* colour) {
    return {{"type", "rect"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"color", colour}};
}

/// A gameplay screen as the taser's is drawn: a backdrop with the torch's glow laid over it, an
/// item over that, a button over all.
class SoftwareWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before a window is created, so that SDL's video is up by then; the engine is
        // likewise installed before the first object.
        app::HeadlessVideo::Ensure();
        engine::InstallEngine(world);
        engine::GameObject& camera = world.CreateObject("Main Camera");
        camera.tag("MainCamera");
        camera.transform().position({0, 0, -10});
        camera.AddComponent<engine::Camera>().orthographicSize = 9.6f;

        // The sorting orders, -1 here and 0 for the button's canvas, put the backdrop and glow
        // under the item and the button on top.
        engine::GameObject& backdrop = Canvas(-1);
        ImageAt(backdrop, {0, 0, kWidth, kHeight}, {0.2f, 0.5f, 0.9f, 1});
        // Centred on the screen, as -260 + 800 = 540 and 160 + 800 = 960, and wider than it, so
        // the glow is cut off at both sides. The colour's alpha of 0.85 lets the backdrop show
        // through.
        ImageAt(backdrop, {-260, 160, 1600, 1600}, {1, 1, 1, 0.85f}).sprite =
            Art(64, 64, {Rect(8, 8, 48, 48, "#FFFFFF90"), Rect(24, 24, 16, 16, "#FFF0C0")});
        engine::GameObject& item = world.CreateObject("Item");
        auto& sprite = item.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = Art(300, 200, {Rect(0, 0, 300, 200, "#C04030")});
        ImageAt(Canvas(0), {800, 1600, 200, 200}, {0.9f, 0.8f, 0.2f, 1});

        window_ = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The scene was built on the renderer, so it goes first, then the renderer, then the
        // window. The null checks matter because GoogleTest calls TearDown even when an ASSERT has
        // ended SetUp early.
        scene_.reset();
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
    }

    engine::GameObject& Canvas(int sortingOrder) {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return canvas;
    }
    engine::Image& ImageAt(engine::GameObject& canvas, engine::Rect r, engine::Color colour) {
        engine::GameObject& object = world.CreateObject("Part", &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With anchors and pivot all at 0, 0 the rectangle is placed from the canvas's lower left
        // corner, and sizeDelta is its full size.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {r.x, r.y};
        rect.sizeDelta = {r.width, r.height};
        auto& image = object.AddComponent<engine::Image>();
        image.color = colour;
        return image;
    }

    /// One frame into the window, as the desktop draws it with SDL's software renderer.
    const SDL_Surface& DrawWindow() {
        // Made on the first call and kept, because a new one for each frame would have no stored
        // layer to reuse and would count its hits from zero.
        if (!scene_) {
            scene_ = std::make_unique<app::SceneRenderer>(renderer_, world);
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // The scene is told its target before it draws. Presenting afterwards carries out any
        // drawing SDL still has queued, so the pixels are complete when the surface is returned.
        scene_->DrawsInto(surface);
        scene_->Draw();
        SDL_RenderPresent(renderer_);
        return *surface;
    }

    engine::World world;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<app::SceneRenderer> scene_;
};

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) {
        return false;
    }
    for (int y = 0; y < a.h; ++y) {
        // Compared row by row, since pitch may be larger than the visible row and the bytes
        // between rows mean nothing. The factor of 4 takes a pixel to be 32 bits.
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// Drawn into a window's own surface by SDL's software renderer, the screen keeps its backdrop
// and glow once drawn and lays them back on later frames, and every frame is the picture a
// screenshot of the same world draws.
TEST_F(SoftwareWindow, KeepsTheStillBackdropAndDrawsWhatAScreenshotDraws) {
    // Only the third of these frames reuses the stored layer, hence one hit; the earlier two go by
    // without one. Each later frame adds one more.
    for (int frame = 0; frame < 3; ++frame) {
        DrawWindow();
    }
    EXPECT_EQ(scene_->veilLayerHits(), 1u);
    // This refers to the window's own surface and not to a copy, so it has to be compared before
    // DrawWindow runs again and paints over it.
    const SDL_Surface& drawn = DrawWindow();
    EXPECT_EQ(scene_->veilLayerHits(), 2u);
    app::Screenshot shot(world, kWidth, kHeight);
    shot.Render();
    EXPECT_TRUE(SamePixels(drawn, *shot.surface()));

    // The item lies over the stored backdrop and glow and is not part of them, so moving it must
    // not cost the layer: the hits go on to 3, and the item may leave no mark at its old place.
    world.FindPath("Item")->transform().position({2, -3, 0});
    const SDL_Surface& moved = DrawWindow();
    EXPECT_EQ(scene_->veilLayerHits(), 3u);
    app::Screenshot again(world, kWidth, kHeight);
    again.Render();
    EXPECT_TRUE(SamePixels(moved, *again.surface()));
}

}  // namespace
