/*
 * Draws the app's overlays, a toast, a torch and a vibration badge, into a surface in memory and
 * judges the result by its pixels. A test switches an overlay on, steps the world's clock where
 * time matters, calls Draw, and measures what share of a rectangle has a given colour. With a
 * plain backdrop behind, a pixel of another colour belongs to an overlay. The last test also
 * starts the real game, but only to learn where its buttons lie; the badge is still drawn over the
 * plain backdrop.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "app/FontLocator.h"
#include "app/Game.h"
#include "app/Letterbox.h"
#include "app/Picture.h"
#include "app/SpriteTextureCache.h"
#include "app/TextTextures.h"
#include "app/sdl/Overlays.h"
#include "core/WeaponType.h"
#include "engine/Button.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"

using app::Overlays;

namespace {

// Must stay the same colour as the one Draw clears with, since the tests look for it with a
// tolerance of 0.
constexpr std::uint32_t kBackdrop = 0x285AA0;

/// The overlays drawn by SDL's software renderer over a plain backdrop the size of the game's
/// screen, so picture pixels are game pixels.
class OverlaysDrawTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, so the surface exists before the
    // renderer that draws into it, and the renderer before the two caches that are given it.
    // Window, drawable and game are all 1080 x 1920, which makes the scale 1 with no bars.
    OverlaysDrawTest()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          art_(renderer_, &world.log()),
          texts_(renderer_, app::FontLocator::Find()),
          box_({1080, 1920}, 1080, 1920, 1080, 1920) {}
    ~OverlaysDrawTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // Clears first, so nothing from an earlier call is left, and presents before the surface is
    // read, because SDL may hold drawing back until then.
    Picture Draw() {
        SDL_SetRenderDrawColor(renderer_, 0x28, 0x5A, 0xA0, 255);
        SDL_RenderClear(renderer_);
        overlays.Draw(renderer_, box_, art_, texts_);
        SDL_RenderPresent(renderer_);
        return Picture(surface_);
    }
    /// A rectangle given from the top of the screen, as the overlays are laid out.
    static engine::Rect FromTop(float x, float top, float w, float h) {
        // Rectangles here count y from the bottom. The torch's, 36 from the top and 140 high, gets
        // y = 1920 - 36 - 140 = 1744.
        return {x, 1920 - top - h, w, h};
    }
    // The tolerance of 40 also takes in the nearly white pixels at the edges of letters.
    static double WhiteShare(const Picture& p, engine::Rect r) {
        return p.ShareNear(0xFFFFFF, r, 40);
    }

    engine::World world;
    Overlays overlays{world.time()};

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    app::SpriteTextureCache art_;
    app::TextTextures texts_;
    app::Letterbox box_;
};

TEST_F(OverlaysDrawTest, NothingShownLeavesThePictureAlone) {
    const Picture p = Draw();
    EXPECT_EQ(p.ShareNear(kBackdrop, p.Whole(), 0), 1.0);
}

TEST_F(OverlaysDrawTest, ToastIsADarkPillNearTheBottomWithWhiteText) {
    overlays.ShowToast("Reward not ready yet", false);
    world.Step(0.5);  // past the fade-in
    const Picture p = Draw();
    // A band through the pill: dark grey, nearly opaque, with white letters on it.
    const engine::Rect band{300, 215, 480, 50};
    const std::uint32_t pill = 0x313337;  // #323232 at 92% over the backdrop
    EXPECT_GT(p.ShareNear(pill, band, 10), 0.4);
    EXPECT_GT(WhiteShare(p, band), 0.05);
    // Above it and at the sides the game shows through.
    EXPECT_EQ(p.ShareNear(kBackdrop, {0, 400, 1080, 1400}, 0), 1.0);
    EXPECT_EQ(p.ShareNear(kBackdrop, {0, 192, 60, 100}, 0), 1.0);

    // The clock now stands 2.5 s after the toast was shown, past its 2 s.
    world.Step(2.0);
    EXPECT_EQ(Draw().ShareNear(kBackdrop, {0, 0, 1080, 1920}, 0), 1.0) << "gone after 2 s";
}

// The torch's square is centred, as 470 + 140 / 2 = 540. Below the top 200 pixels no pixel may
// change, and switching the torch off must give back the bare backdrop at once.
TEST_F(OverlaysDrawTest, TorchShinesAtTheTopWhileOn) {
    overlays.SetTorch(true);
    const Picture lit = Draw();
    const engine::Rect torch = FromTop(470, 36, 140, 140);
    EXPECT_LT(lit.ShareNear(kBackdrop, torch, 0), 0.5);
    EXPECT_GT(lit.ShareNear(0xFFE45C, torch, 30), 0.005) << "the lit lens";
    EXPECT_EQ(lit.ShareNear(kBackdrop, FromTop(0, 200, 1080, 1700), 0), 1.0);

    overlays.SetTorch(false);
    EXPECT_EQ(Draw().ShareNear(kBackdrop, torch, 0), 1.0);
}

TEST_F(OverlaysDrawTest, VibrationBadgeShowsItsLengthWhileItLasts) {
    overlays.Rumble(300, 255);
    const Picture shaking = Draw();
    const engine::Rect badge = FromTop(400, 192, 280, 96);
    EXPECT_LT(shaking.ShareNear(kBackdrop, badge, 0), 0.5);
    EXPECT_GT(WhiteShare(shaking, badge), 0.05) << "the phone and the length";
    // Exactly the 300 ms asked for, so the badge must already be gone on this frame.
    world.Step(0.3);
    EXPECT_EQ(Draw().ShareNear(kBackdrop, badge, 0), 1.0);
}

struct GameScreen {
    const char* name;
    int scene;
    WeaponType kind;
    int gunId;
};
void PrintTo(const GameScreen& s, std::ostream* out) {
    *out << s.name;
}

class BadgeOver : public OverlaysDrawTest, public ::testing::WithParamInterface<GameScreen> {};

// The badge is drawn over whatever the game shows; where it lies there must be no button a
// player would reach for.
TEST_P(BadgeOver, TheVibrationBadgeCoversNoButton) {
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
    game.Start();
    // The weapon choice is global state, set before the scene loads so that the scene comes up
    // with it.
    engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(GetParam().kind));
    MS_GameManger::GunId = GetParam().gunId;
    game.world().LoadScene(GetParam().scene);
    // Past the menus' loading screens and the gameplay's loading panel, to the screen itself.
    game.world().Run(4.5, 1.0 / 60);
    std::vector<engine::Rect> buttons;
    for (engine::Button* button : game.world().FindObjectsOfType<engine::Button>()) {
        const engine::Rect r = engine::RectTransform::ScreenRectOf(button->gameObject());
        // Buttons without any area cannot be covered and are left out.
        if (r.width > 0 && r.height > 0) {
            buttons.push_back(r);
        }
    }
    // Without buttons the loop at the end would check nothing and the test would pass.
    ASSERT_FALSE(buttons.empty());

    overlays.Rumble(75, -1);
    const Picture p = Draw();
    // The box starts inside out, so the first differing pixel sets all four sides. If no pixel
    // differs, x1 stays at -1 and the check after the scan fails.
    int x0 = p.width(), y0 = p.height(), x1 = -1, y1 = -1;
    p.ForEach(p.Whole(), [&](int x, int y) {
        if (p.At(x, y) != kBackdrop) {
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    });
    ASSERT_GE(x1, x0) << "no badge drawn";
    // Both end pixels belong to the badge, hence the + 1: columns 400 to 679 are 280 wide.
    const engine::Rect badge{static_cast<float>(x0), static_cast<float>(y0),
                             static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
    for (const engine::Rect& b : buttons) {
        // Two rectangles are apart if one ends where the other begins or earlier, on either axis.
        // Touching edges pass: a badge ending at 680 does not cover a button that starts at 680.
        const bool apart = badge.x + badge.width <= b.x || b.x + b.width <= badge.x ||
                           badge.y + badge.height <= b.y || b.y + b.height <= badge.y;
        EXPECT_TRUE(apart) << "the button at " << b.x << "," << b.y << " " << b.width << "x"
                           << b.height;
    }
}

// The last two cases load the same scene and differ only in the weapon kind.
INSTANTIATE_TEST_SUITE_P(
    Screens, BadgeOver,
    ::testing::Values(GameScreen{"MainMenu", 0, WeaponType::HandGun, 0},
                      GameScreen{"ItemSelection", 1, WeaponType::Sniper, 0},
                      GameScreen{"GameplayWithAGun", 2, WeaponType::HandGun, 0},
                      GameScreen{"GameplayWithATaser", 2, WeaponType::Taser, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
