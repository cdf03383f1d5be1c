/*
 * Checks that the game is redrawn only when its picture changes. The fixture brings the real game
 * to its main menu and then plays the host: step a frame, ask the watch whether anything changed,
 * and count the frames that would be drawn. The tests first let the menu go quiet, then make a
 * change and count again. Changes come from the world, from the ad network or from the overlays,
 * whose state reaches the watch as a fingerprint.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/PictureWatch.h"
#include "app/sdl/Overlays.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TransformTweens.h"
#include "engine/World.h"
#include "platform/SimulatedAdNetwork.h"

namespace {

constexpr double kFrame = 1.0 / 60;

/// The shipped game on its main menu, past the splash, stepped frame by frame as a host steps
/// it: a frame is drawn only when the watch says the picture changed.
class StillMainMenu : public ::testing::Test {
public:
    // The 8 s of frames take the game past its splash and on to a menu where nothing moves any
    // more. The overlays share the game's clock, so stepping the world also times toasts and
    // vibrations.
    StillMainMenu() {
        game_.Start();
        world().Run(8, kFrame);
        overlays_ = std::make_unique<app::Overlays>(world().time());
    }

    engine::World& world() { return game_.world(); }

    /// Steps `frames` frames and returns how many of them the host draws.
    int DrawnFrames(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            world().Step(kFrame);
            // Changed is asked once after each step, and Drawn is called only for a frame the host
            // draws, which tells the watch that this picture is now on the screen.
            if (watch_.Changed(overlays_->Fingerprint())) {
                watch_.Drawn();
                ++drawn;
            }
        }
        return drawn;
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = world().FindPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Comes before the watch, which is built on this game's world.
    app::Game game_{app::GameOptions{PRANK_CONTENT_DIR, {}, true}};
    app::PictureWatch watch_{game_.world()};
    std::unique_ptr<app::Overlays> overlays_;
};

TEST_F(StillMainMenu, DrawsItsFirstFrameAndThenNothing) {
    EXPECT_EQ(DrawnFrames(1), 1);
    // 600 frames are 10 s in which the untouched menu must not be drawn once.
    EXPECT_EQ(DrawnFrames(600), 0);
}

/// One change a player could see, made between two frames of the still menu.
struct Change {
    std::string name;
    // Gets the whole fixture, so that a change can reach the world, the watch or the overlays;
    // this is why the fixture's members are public.
    std::function<void(StillMainMenu&)> make;
};

void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

class OneChange : public StillMainMenu, public ::testing::WithParamInterface<Change> {};

// The two checks before the change prove the menu quiet: of the first 2 frames one is drawn, and
// of the next 30 none. The single draw afterwards can then only come from the change, and the last
// 30 frames show that it does not go on redrawing.
TEST_P(OneChange, IsDrawnOnceAndThenTheMenuIsStillAgain) {
    ASSERT_EQ(DrawnFrames(2), 1);
    ASSERT_EQ(DrawnFrames(30), 0);
    world().RunBetweenFrames([this] { GetParam().make(*this); });
    EXPECT_EQ(DrawnFrames(1), 1);
    EXPECT_EQ(DrawnFrames(30), 0);
}

platform::SimulatedAdNetwork& Ads(StillMainMenu& t) {
    return *t.world().Service<platform::SimulatedAdNetwork>();
}

platform::AdHandle VisibleBanner(StillMainMenu& t) {
    // 0 stands for no banner found. If several were visible, the last one visited would be
    // returned.
    platform::AdHandle handle = 0;
    Ads(t).ForEachVisibleView([&handle](const platform::SimulatedAdNetwork::Ad& ad) {
        if (ad.format == platform::AdFormat::Banner) {
            handle = ad.handle;
        }
    });
    EXPECT_NE(handle, 0u) << "the main menu shows a banner";
    return handle;
}

// Each case reaches the watch by a different way, such as words, colour, position, a hidden card,
// a new sprite or an ad. Exposing the window alters nothing in the world and relies on Invalidate
// alone, and the torch is seen only through the overlays' fingerprint.
INSTANTIATE_TEST_SUITE_P(
    Changes, OneChange,
    ::testing::Values(
        Change{"ATextChangesItsWords",
               [](StillMainMenu& t) {
                   t.Find("Canvas/Selection/Title").GetComponent<engine::Text>()->text =
                       "ANOTHER TITLE";
               }},
        Change{"ATextTurnsColour",
               [](StillMainMenu& t) {
                   t.Find("Canvas/Selection/Subtitle").GetComponent<engine::Text>()->color =
                       engine::Color{1, 0, 0, 1};
               }},
        Change{"ATextMovesByAPixel",
               [](StillMainMenu& t) {
                   auto* title =
                       t.Find("Canvas/Selection/Title").GetComponent<engine::RectTransform>();
                   title->anchoredPosition.x += 1;
               }},
        Change{"ACardIsHidden",
               [](StillMainMenu& t) { t.Find("Canvas/Selection/Kinds/Rifles").SetActive(false); }},
        Change{"ASpriteAppears",
               [](StillMainMenu& t) {
                   engine::GameObject& o = t.world().CreateObject("square");
                   o.AddComponent<engine::SpriteRenderer>().size = {1, 1};
               }},
        Change{"TheBannerIsHidden", [](StillMainMenu& t) { Ads(t).Hide(VisibleBanner(t)); }},
        Change{"TheWindowIsExposed", [](StillMainMenu& t) { t.watch_.Invalidate(); }},
        Change{"TheTorchIsLit", [](StillMainMenu& t) { t.overlays_->SetTorch(true); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// At 60 frames a second the 2 s are 120 frames. One is drawn, the next 115 must be still, and the
// 10 after those span the end of the toast, so exactly one of them is drawn.
TEST_F(StillMainMenu, AToastIsDrawnWhenShownAndWhenGoneAndNotBetween) {
    ASSERT_EQ(DrawnFrames(2), 1);
    overlays_->ShowToast("Saved", false);
    EXPECT_EQ(DrawnFrames(1), 1);
    // It stays 2 s, then goes; the frame after it is gone is drawn once more.
    EXPECT_EQ(DrawnFrames(static_cast<int>(app::Overlays::kShortToastSeconds / kFrame) - 5), 0);
    EXPECT_EQ(DrawnFrames(10), 1);
    EXPECT_EQ(DrawnFrames(60), 0);
}

// Half a second is 30 frames. Asking for 29 leaves room for one frame at the start or end on which
// the scale does not change.
TEST_F(StillMainMenu, ATweenIsDrawnOnEveryFrameItMovesAndNotAfter) {
    ASSERT_EQ(DrawnFrames(2), 1);
    engine::Transform& card = Find("Canvas/Selection/Kinds/HandGun").transform();
    world().RunBetweenFrames([&] { engine::DOScale(card, 1.2f, 0.5f); });
    const int during = DrawnFrames(30);
    EXPECT_GE(during, 29);
    EXPECT_EQ(DrawnFrames(60), 0);
}

TEST_F(StillMainMenu, PlayingParticlesAreDrawnWhileTheyLive) {
    ASSERT_EQ(DrawnFrames(2), 1);
    // With 0.5 s of emission and a lifetime of 1 s, the last puff is gone about 1.5 s, or 90
    // frames, after the start. The 60 counted and 60 uncounted frames below pass that point before
    // stillness is checked.
    world().RunBetweenFrames([&] {
        engine::GameObject& o = world().CreateObject("puffs");
        auto& effect = o.AddComponent<engine::ParticleSystem>();
        effect.startSize = 0.5f;
        effect.endSize = 1;
        effect.startLifetime = 1;
        effect.duration = 0.5f;
        effect.loop = false;
        effect.Play();
    });
    EXPECT_GE(DrawnFrames(60), 50);
    // Every puff gone, the picture stands still again.
    DrawnFrames(60);
    EXPECT_EQ(DrawnFrames(60), 0);
}

TEST_F(StillMainMenu, AStartedVibrationIsDrawnUntilItStops) {
    ASSERT_EQ(DrawnFrames(2), 1);
    overlays_->Rumble(500, -1);
    // 500 ms are 30 frames; the lower bound of 25 allows a few whose picture does not differ from
    // the one before. The 10 uncounted frames then take in the end of the vibration.
    EXPECT_GE(DrawnFrames(30), 25);
    DrawnFrames(10);
    EXPECT_EQ(DrawnFrames(60), 0);
}

}  // namespace
