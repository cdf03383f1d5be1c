/*
 * Checks where a horizontal layout group puts its children on the screen. The fixture builds a
 * canvas, a group that fills it and three buttons; each test changes visibility or pivots and
 * compares the resulting left edges, mostly after a frame has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Canvas.h"
#include "engine/EngineSetup.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

using engine::GameObject;
using engine::HorizontalLayoutGroup;
using engine::RectTransform;

namespace {

/// A row of three 300-pixel buttons 40 pixels apart, anchored at the bottom middle of a
/// full-screen group, as the fire-mode buttons are.
class Row : public ::testing::Test {
protected:
    Row() {
        engine::InstallEngine(world);
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& group = world.CreateObject("Row", &canvas.transform());
        auto& rect = group.AddComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        row = &group.AddComponent<HorizontalLayoutGroup>();
        row->spacing = 40;
        for (const char* name : {"Single", "Auto", "Shake"}) {
            GameObject& button = world.CreateObject(name, &group.transform());
            auto& r = button.AddComponent<RectTransform>();
            r.anchorMin = r.anchorMax = {0.5f, 0};
            // The buttons all start at the same x, so only the layout moves them apart; y = 330 is
            // kept.
            r.anchoredPosition = {0, 330};
            r.sizeDelta = {300, 120};
            buttons.push_back(&button);
        }
    }

    /// The left edges of the buttons shown, in screen pixels, after a frame.
    std::vector<float> LeftEdges() {
        world.Step(1.0 / 60);
        std::vector<float> out;
        for (GameObject* button : buttons) {
            if (button->activeSelf()) {
                out.push_back(RectTransform::ScreenRectOf(*button).x);
            }
        }
        return out;
    }

    engine::World world;
    HorizontalLayoutGroup* row = nullptr;
    // Raw pointers to objects owned by the world, in the order the buttons were created, which is
    // also their order from left to right.
    std::vector<GameObject*> buttons;
};

TEST_F(Row, ThreeButtonsSitSideBySideInTheMiddle) {
    // 3 x 300 + 2 x 40 = 980 pixels, from 50 to 1030 on a 1080-pixel screen.
    EXPECT_EQ(LeftEdges(), (std::vector<float>{50, 390, 730}));
    EXPECT_EQ(RectTransform::ScreenRectOf(*buttons[0]).y, 270) << "only x is laid out";
}

TEST_F(Row, AButtonSwitchedOffLeavesNoHoleAndOneSwitchedOnTakesItsPlaceAgain) {
    buttons[1]->SetActive(false);
    // Two buttons take 2 x 300 + 40 = 640 pixels: (1080 - 640) / 2 = 220, and the next starts at
    // 220 + 340.
    EXPECT_EQ(LeftEdges(), (std::vector<float>{220, 560}));
    buttons[0]->SetActive(false);
    EXPECT_EQ(LeftEdges(), (std::vector<float>{390}));
    buttons[0]->SetActive(true);
    buttons[1]->SetActive(true);
    EXPECT_EQ(LeftEdges(), (std::vector<float>{50, 390, 730}));
}

TEST_F(Row, APivotOffTheMiddleStillLeavesTheButtonInItsPlace) {
    // The position is that of the pivot, so the layout must allow for it: with the pivot on its
    // left edge this button's pivot lies at 730, not at 880.
    buttons[2]->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    buttons[0]->GetComponent<RectTransform>()->pivot = {1, 0.5f};
    EXPECT_EQ(LeftEdges(), (std::vector<float>{50, 390, 730}));
}

TEST_F(Row, LaysOutWhenItComesOnBeforeAnyFrame) {
    GameObject& group = row->gameObject();
    group.SetActive(false);
    buttons[1]->SetActive(false);
    group.SetActive(true);
    // Read without LeftEdges, which would run a frame and hide a layout that was late.
    EXPECT_EQ(RectTransform::ScreenRectOf(*buttons[2]).x, 560);
}

}  // namespace
