#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ShippedGameplay.h"
#include "core/WeaponType.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "gameplay/MS_GameManger.h"

namespace {

struct Emptied {
    const char* name;
    WeaponType kind;
    int gunId;
    const char* fireMode;  // the fire-mode button pressed first, if any
    const char* caption;
};
void PrintTo(const Emptied& c, std::ostream* out) {
    *out << c.name;
}

/// One drawn frame of the reload panel popping in: how far the caption is scaled on the
/// screen, where its text was drawn, and the panel's body.
struct PopFrame {
    float scale;
    engine::Rect text;
    engine::Rect body;
};

class ReloadPanelPop : public ShippedGameplay, public ::testing::WithParamInterface<Emptied> {
public:
    /// Holds the finger on the item until it runs dry and the reload panel begins to open.
    void RunDry() {
        Play(GetParam().kind, GetParam().gunId);
        if (GetParam().fireMode) {
            Tap(CentreOf(GetParam().fireMode));
        }
        world().input().FeedPointerDown({540, 800});
        for (int frame = 0; frame < 60 * 30 && MS_GameManger::GameMode; ++frame) {
            Frames(1);
        }
        world().input().FeedPointerUp({540, 800});
        ASSERT_FALSE(MS_GameManger::GameMode) << "the item never ran dry";
    }

    /// The caption's text as drawn on this frame.
    engine::Rect CaptionText() {
        Render();
        const engine::Rect box = engine::RectTransform::ScreenRectOf(Object(kCaption));
        // The caption is the text drawn nearest its rectangle's middle: the panel covers other
        // labels of the screen behind it.
        const engine::Rect* found = nullptr;
        auto off = [&box](const engine::Rect& r) {
            return std::fabs(r.center().x - box.center().x) +
                   std::fabs(r.center().y - box.center().y);
        };
        for (const engine::Rect& r : stats_.textRects) {
            if (r.x >= box.x - 1 && r.x + r.width <= box.x + box.width + 1 &&
                std::fabs(r.center().y - box.center().y) < box.height &&
                (!found || off(r) < off(*found))) {
                found = &r;
            }
        }
        if (!found) {
            ADD_FAILURE() << "no text drawn in the caption's rectangle";
            return {};
        }
        return *found;
    }

    /// Every frame from the one the panel starts opening until it has settled.
    std::vector<PopFrame> Pop() {
        std::vector<PopFrame> frames;
        engine::Transform& body = Object("Canvas/ReloadPanel/Body").transform();
        int settled = 0;
        for (int frame = 0; frame < 120 && settled < 5; ++frame) {
            const float scale = body.localScale().y * Object(kCaption).transform().localScale().y;
            if (scale > 0) {
                frames.push_back(
                    {scale, CaptionText(), engine::RectTransform::ScreenRectOf(body.gameObject())});
            }
            settled = scale == 1 ? settled + 1 : 0;
            Frames(1);
        }
        return frames;
    }

    static constexpr const char* kCaption = "Canvas/ReloadPanel/Body/Caption";
};

TEST_P(ReloadPanelPop, ItsCaptionScalesWithThePanelAndKeepsItsLines) {
    RunDry();
    const std::vector<PopFrame> frames = Pop();
    ASSERT_GE(frames.size(), 5u);
    ASSERT_EQ(frames.back().scale, 1);
    EXPECT_EQ(Part<engine::Text>(kCaption).text, GetParam().caption);
    const engine::Rect full = frames.back().text;
    ASSERT_GT(full.height, 0);

    int halfWay = 0;
    for (const PopFrame& f : frames) {
        SCOPED_TRACE(testing::Message() << "scaled " << f.scale);
        halfWay += f.scale > 0.3f && f.scale < 0.7f ? 1 : 0;
        // The same lines, only smaller: the glyphs' height and the lines' width follow the
        // panel's scale.
        EXPECT_NEAR(f.text.height, full.height * f.scale, 1.5f);
        EXPECT_NEAR(f.text.width, full.width * f.scale, 1.5f);
        // And the text stays inside the panel.
        EXPECT_GE(f.text.x, f.body.x - 0.5f);
        EXPECT_LE(f.text.x + f.text.width, f.body.x + f.body.width + 0.5f);
        EXPECT_GE(f.text.y, f.body.y - 0.5f);
        EXPECT_LE(f.text.y + f.text.height, f.body.y + f.body.height + 0.5f);
    }
    EXPECT_GT(halfWay, 0) << "no frame showed the panel half popped in";
}

INSTANTIATE_TEST_SUITE_P(ShippedScene, ReloadPanelPop,
                         ::testing::Values(Emptied{"PistolOnAutomaticFire", WeaponType::HandGun, 0,
                                                   "Canvas/Gameplay/GunUI/FireModes/Mode1/Button",
                                                   "You need to reload Your Gun!"},
                                           Emptied{"SithRedSaber", WeaponType::LightSaber, 1,
                                                   nullptr,
                                                   "THE POWER HAS RUN OUT CHARGE IT TO USE!"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
