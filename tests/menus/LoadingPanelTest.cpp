/*
 * Opens the gameplay scene with one item already picked and checks, over simulated time, how the
 * loading panel fills, fades and goes, and that the item behind it stays idle until then. Open
 * stores the pick and notes the start in opened_; At then runs the world to a moment counted from
 * there, so Open has to come first. Looks are read from the panel's images and texts, while sounds
 * and ad calls are read from the world's trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedMenus.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "menus/LoadingPanelManager.h"

namespace {

constexpr const char* kPanel = "Canvas/LoadingPanel";
constexpr const char* kRounds = "Canvas/Gameplay/GunUI/Rounds";
constexpr engine::Vector2 kGunTap{540, 1000};
constexpr engine::Vector2 kSaberHold{540, 800};

/// The shipped gameplay scene opened with one item picked, as the item selection opens it.
class GameplayLoading : public ShippedMenus, public ::testing::Test {
protected:
    // The kind and index must be set before the scene loads, because that is how the pick reaches
    // it. Clearing the trace last keeps whatever was traced up to then out of the counts.
    void Open(WeaponType kind, int index) {
        Frames(1);
        engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(kind));
        MS_GameManger::GunId = index;
        world().LoadScene(2);
        opened_ = Now();
        world().trace().Clear();
    }
    /// Runs to `seconds` after the scene opened.
    void At(double seconds) { Until(opened_ + seconds); }
    float Fill() { return Part<engine::Image>(std::string(kPanel) + "/Bar/Fill").fillAmount(); }
    float Alpha(const std::string& part) {
        return Part<engine::Image>(std::string(kPanel) + part).color.a;
    }
    int Heard(const std::string& clip) {
        int n = 0;
        for (const auto& e : Named("sound.play")) {
            // A clip counts when its name starts with `clip`, so the ending of the name does not
            // matter.
            n += e.data["clip"].get<std::string>().starts_with(clip) ? 1 : 0;
        }
        return n;
    }

    double opened_ = 0;
};

struct FillMoment {
    double at;
    float fill;
};

}  // namespace

TEST_F(GameplayLoading, ItsBarFillsTo80PercentIn2sAndToFullIn1sMoreThenItFadesAndGoesAt4s) {
    Open(WeaponType::HandGun, 0);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(MS_GameManger::LoadingMode);
    EXPECT_FLOAT_EQ(Alpha("/Mask"), 0.01f);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Logo")) << "its first showing keeps the logo";
    // The bar gains 0.8 over 2 s, then the last 0.2 over 1 s, so at 2.5 s it stands at 0.8 + 0.1 =
    // 0.9. The final moment, 3.5 s, also leaves the world where the fade checks below need it.
    const FillMoment moments[] = {{0.5, 0.2f}, {1, 0.4f}, {2, 0.8f},
                                  {2.5, 0.9f}, {3, 1.0f}, {3.5, 1.0f}};
    for (const FillMoment& m : moments) {
        At(m.at);
        EXPECT_NEAR(Fill(), m.fill, 1e-4) << "at " << m.at << " s";
        EXPECT_TRUE(MS_GameManger::LoadingMode) << "at " << m.at << " s";
    }
    // The last second fades: the backdrop halfway to 0.5, the rest halfway to nothing.
    EXPECT_NEAR(Alpha(""), 0.75f, 1e-4);
    EXPECT_NEAR(Alpha("/Bar"), 0.5f, 1e-4);
    const float caption = Part<engine::Text>(std::string(kPanel) + "/Caption").color.a;
    EXPECT_GT(caption, 0);
    EXPECT_LT(caption, 1) << "the caption fades with them";
    At(4 - kFrame);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(MS_GameManger::LoadingMode);
    Frames(1);
    EXPECT_FALSE(Shown(kPanel)) << "gone on the first frame at or after 4 s";
    EXPECT_FALSE(MS_GameManger::LoadingMode);
    EXPECT_TRUE(Placements("ads.mrec.show").empty()) << "no medium rectangle on a first showing";
}

TEST_F(GameplayLoading, AGunFiresNothingBehindItAndFiresOnceItHasGone) {
    Open(WeaponType::HandGun, 0);
    At(0.5);
    // Nine waits of 0.3 s put the last tap at about 3.2 s plus the time the taps themselves take,
    // still before the panel goes at 4 s.
    for (int i = 0; i < 10; ++i) {
        Tap(kGunTap);
        Seconds(0.3);
    }
    EXPECT_EQ(Part<engine::Text>(kRounds).text, "x12");
    EXPECT_EQ(Heard("pistol_shot"), 0);
    At(4);
    Tap(kGunTap);
    Seconds(0.2);
    EXPECT_EQ(Part<engine::Text>(kRounds).text, "x11");
    EXPECT_EQ(Heard("pistol_shot"), 1);
}

TEST_F(GameplayLoading, ASaberHeldBehindItStaysOffAndRunsOnceItHasGone) {
    Open(WeaponType::LightSaber, 0);
    At(0.5);
    Press(kSaberHold);
    // The press ends before the panel does, so the saber that runs later comes from a new press
    // and not from this one.
    At(3.9);
    Release();
    EXPECT_EQ(Heard("saber_on"), 0);
    EXPECT_EQ(Part<engine::SpriteRenderer>("Jedi Blue/Blade/Glow").size.y, 0) << "no blade";
    At(4.2);
    Press(kSaberHold);
    Seconds(0.5);
    EXPECT_EQ(Heard("saber_on"), 1);
    EXPECT_GT(Part<engine::SpriteRenderer>("Jedi Blue/Blade/Glow").size.y, 0);
    Release();
}

TEST_F(GameplayLoading, ItsNextShowingHidesTheLogoShowsTheMediumRectangleAndHoldsTheItemsAgain) {
    Open(WeaponType::HandGun, 0);
    At(4.5);
    ASSERT_FALSE(Shown(kPanel));
    world().trace().Clear();
    Object(kPanel).SetActive(true);
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Logo"));
    EXPECT_EQ(Named("ads.mrec.show").size(), 1u);
    const auto placed = Named("ads.mrec.position");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].data["position"], "Top");
    EXPECT_TRUE(MS_GameManger::LoadingMode);
    EXPECT_FLOAT_EQ(Alpha(""), 1.0f) << "every image opaque again";
    EXPECT_FLOAT_EQ(Alpha("/Mask"), 0.01f);
    // The three phases add up to the whole showing; the extra frame is there because the panel
    // goes on the first frame at or after its end.
    Seconds(LoadingPanelManager::kToMostTime + LoadingPanelManager::kToFullTime +
            LoadingPanelManager::kFadeTime + kFrame);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(MS_GameManger::LoadingMode);
    EXPECT_GE(Named("ads.mrec.hide").size(), 1u);
}
