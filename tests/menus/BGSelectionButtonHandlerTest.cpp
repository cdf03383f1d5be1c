/*
 * Checks what the background chooser does on a gameplay screen: what a fresh install shows, what
 * pressing a free button changes, and how a locked one is unlocked. The fixture builds a small
 * screen by hand, links four buttons to MS_UIManager and runs one frame, so a test calls Build
 * first and then drives the buttons directly. Results are read from the stored preferences, the
 * picture on screen and the buttons' outlines and badges, which have to agree.
 */
#include <gtest/gtest.h>

#include "ads/TQ_AdsManager.h"
#include "core/Prefs.h"
#include "engine/Image.h"
#include "engine/Trace.h"
#include "gameplay/MS_UIManager.h"
#include "menus/BGSelectionButtonHandler.h"
#include "menus/PanelManager.h"
#include "support/GameWorld.h"

namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};

/// A chooser of four backgrounds, the first two free, on a gameplay screen.
class BackgroundChooser : public GameWorldTest {
protected:
    // Position ties the parts together: button i, sprite i and background i belong to each other,
    // and the tests expect i as the button's id. Until this has run, panel and picture are null
    // and the lists are empty.
    void Build() {
        engine::GameObject& uiObject = world.CreateObject("UI");
        engine::GameObject& chooser = world.CreateObject("Chooser");
        panel = &chooser.AddComponent<PanelManager>();
        engine::GameObject& shown = world.CreateObject("Shown");
        picture = &shown.AddComponent<engine::Image>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& button =
                world.CreateObject("BG" + std::to_string(i), &chooser.transform());
            auto& handler = button.AddComponent<BGSelectionButtonHandler>();
            handler.mainBGImage = &button.AddComponent<engine::Image>();
            handler.outLineImage =
                &world.CreateObject("Outline", &button.transform()).AddComponent<engine::Image>();
            handler.adIndicationObject = &world.CreateObject("Badge", &button.transform());
            buttons.push_back(&handler);
            sprites.push_back(
                std::make_shared<engine::Sprite>("bg" + std::to_string(i), 10, 10, 10));
        }
        // The interface wakes with its fields in place, as a scene file gives them.
        auto ui = std::make_shared<MS_UIManager>();
        ui->bgImage = picture;
        ui->bgSelectionPanel = panel;
        for (int i = 0; i < 4; ++i) {
            ui->backgrounds.push_back({sprites[static_cast<std::size_t>(i)], i < 2});
            ui->BGsHandler.emplace_back(buttons[static_cast<std::size_t>(i)]);
        }
        uiObject.AddComponent(ui);
        // Build itself sets no ids, button sprites or outline colours; the interface has to have
        // done so by the end of this frame.
        Frames(1);
    }
    bool Badge(int i) const {
        return buttons[static_cast<std::size_t>(i)]->adIndicationObject->activeSelf();
    }
    engine::Color Outline(int i) const {
        return buttons[static_cast<std::size_t>(i)]->outLineImage->color;
    }

    PanelManager* panel = nullptr;
    engine::Image* picture = nullptr;
    // Borrowed pointers: the components belong to objects in the world and are good only while
    // those objects live.
    std::vector<BGSelectionButtonHandler*> buttons;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
};

}  // namespace

TEST_F(BackgroundChooser, AFreshInstallShowsBackgroundZeroOutlinedAndTheFreeOnesWithoutBadge) {
    Build();
    EXPECT_EQ(picture->sprite, sprites[0]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->id(), i);
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->mainBGImage->sprite,
                  sprites[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Outline(i), i == 0 ? kGreen : engine::Color::White());
        EXPECT_EQ(Badge(i), i >= 2) << "only locked backgrounds show the ad badge";
    }
}

TEST_F(BackgroundChooser, AnUnlockedButtonSelectsShowsAndClosesTheChooser) {
    Build();
    panel->OpenPanel();
    Frames(60);
    buttons[1]->OnClick();
    EXPECT_EQ(Prefs::CurrentBGIndex(), 1);
    EXPECT_EQ(picture->sprite, sprites[1]);
    EXPECT_EQ(Outline(1), kGreen);
    EXPECT_EQ(Outline(0), engine::Color::White());
    EXPECT_FALSE(panel->isActive);
}

TEST_F(BackgroundChooser, ALockedButtonAsksForARewardAndAnEarnedOneUnlocksForGood) {
    Build();
    panel->OpenPanel();
    Frames(60);
    world.CreateObject("Ads").AddComponent<TQ_AdsManager>();
    buttons[3]->OnClick();
    const auto asked = world.trace().Named("ads.rewarded");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].data["placement"], "UnlockLightSaberBG");
    EXPECT_EQ(Prefs::CurrentBGIndex(), 0) << "nothing changes before the reward";

    // The outcome of the ad is handed in directly, so no ad has to run. With false, background 3
    // stays locked and keeps its badge.
    buttons[3]->RewardCallback(false);
    EXPECT_FALSE(Prefs::IsBGUnlocked(3));
    EXPECT_TRUE(Badge(3));

    buttons[3]->RewardCallback(true);
    // One earned reward does two things: it stores the unlock under the background's own key,
    // BackGround_ plus 3, and it makes 3 the current index, so the picture changes without another
    // press.
    EXPECT_EQ(store.Get("BackGround_3"), 1);
    EXPECT_EQ(store.Get("BGIndex"), 3);
    EXPECT_EQ(picture->sprite, sprites[3]);
    EXPECT_FALSE(Badge(3));
    EXPECT_TRUE(panel->isActive) << "the chooser stays open after an unlock";
    buttons[3]->OnClick();
    EXPECT_FALSE(panel->isActive) << "a second press selects and closes";
}
