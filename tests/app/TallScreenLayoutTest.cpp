#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/Game.h"
#include "core/WeaponType.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "menus/TandemSelectionPanelManger.h"
#include "menus/WeaponTypeSelectionManger.h"
#include "platform/SimulatedAdNetwork.h"

// On a phone taller than the reference the item lists and the main menu use the height they
// get: their cards reach down towards the bottom of the screen (or the banner there) instead
// of hugging the top, and follow the screen when it is resized.

namespace {

struct ScreenSize {
    float width;
    float height;
};

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

constexpr double kFrame = 1.0 / 60;
constexpr ScreenSize kReference{1080, 1920};

/// Cards of a list or a menu, as they lie on the screen.
struct Cards {
    std::vector<engine::Rect> rects;
    /// The lowest bottom edge, in screen pixels from the bottom.
    float Lowest() const {
        float lowest = 1e9f;
        for (const engine::Rect& r : rects) {
            lowest = std::min(lowest, r.y);
        }
        return lowest;
    }
};

/// A game on a screen of the given size, walked to the screens under test.
class Player {
public:
    explicit Player(ScreenSize size)
        : size_(size), game_(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) {
        WeaponTypeSelectionManger::IsFirstTime = false;
        MS_GameManger::GunId = 0;
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
    }
    engine::World& world() { return game_.world(); }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - kFrame / 2; t += kFrame) {
            world().Step(kFrame);
        }
    }
    /// UI units (of the 1080 x 1920 layout) in screen pixels on this screen.
    float Scale() const { return engine::UiPlacement::CanvasScale({size_.width, size_.height}); }
    void Resize(ScreenSize size) { game_.Resize({size.width, size.height}); }
    void Resize() { Resize(size_); }

    /// The top edge of a banner shown at the bottom of the screen, or 0 without one.
    float BannerTop() {
        float top = 0;
        auto* network = world().Service<platform::SimulatedAdNetwork>();
        EXPECT_NE(network, nullptr);
        if (!network) {
            return top;
        }
        network->ForEachVisibleView([&](const platform::SimulatedAdNetwork::Ad& ad) {
            const app::AdOverlay::Area a =
                app::AdOverlay::ViewArea(ad.anchor, static_cast<float>(ad.size.width),
                                         static_cast<float>(ad.size.height), world().screenSize());
            if (a.y < world().screenSize().y / 2) {
                top = std::max(top, a.y + a.h);
            }
        });
        return top;
    }

    Cards ChildrenOf(const std::string& path) {
        Cards cards;
        engine::GameObject* parent = world().FindPath(path);
        EXPECT_NE(parent, nullptr) << path;
        if (parent) {
            for (const engine::Transform* child : parent->transform().children()) {
                if (child->gameObject().activeSelf()) {
                    cards.rects.push_back(engine::RectTransform::ScreenRectOf(child->gameObject()));
                }
            }
        }
        return cards;
    }

    /// The item selection scene with one kind's list shown.
    Cards ShowList(WeaponType kind) {
        const std::string panels = "Canvas/Panels/";
        engine::GameObject* all = world().FindPath("Canvas/Panels");
        EXPECT_NE(all, nullptr);
        if (!all) {
            return {};
        }
        for (engine::Transform* panel : all->transform().children()) {
            panel->gameObject().SetActive(panel->gameObject().name() == WeaponTypeName(kind));
        }
        world().Step(kFrame);
        return ChildrenOf(panels + WeaponTypeName(kind) + "/Items");
    }
    void ToItemSelection() {
        game_.Start();
        world().LoadScene(app::Game::kItemSelectionScene);
        Seconds(4.0);  // past the list's loading bar
    }
    void ToMainMenu() {
        game_.Start();
        Seconds(12.0);  // the splash, then the menu's loading screen, then the banner
        engine::GameObject* selection = world().FindPath("Canvas/Selection");
        ASSERT_TRUE(selection && selection->activeInHierarchy());
    }
    /// The main menu's cards: the kinds and the modules under them.
    Cards MenuCards() {
        Cards cards = ChildrenOf("Canvas/Selection/Kinds");
        const Cards modules = ChildrenOf("Canvas/Selection/Modules");
        cards.rects.insert(cards.rects.end(), modules.rects.begin(), modules.rects.end());
        return cards;
    }

private:
    ScreenSize size_;
    app::Game game_;
};

class TallScreen : public ::testing::TestWithParam<ScreenSize> {
protected:
    TallScreen() : player_(GetParam()) {}
    Player player_;
};

// Each list leaves no more empty room under its cards than it does on the reference screen
// (the hand-gun list's two rows end 340 units above the bottom there): the cards grow and the
// rows spread into the height a taller phone adds, and stay inside the list; only cards grown
// as tall as they may be leave more.
TEST_P(TallScreen, EveryItemListUsesTheHeightItGets) {
    Player& p = player_;
    p.Resize();
    p.ToItemSelection();
    Player reference(kReference);
    reference.Resize();
    reference.ToItemSelection();
    const float scale = p.Scale();
    int lists = 0;
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const auto kind = static_cast<WeaponType>(k);
        const std::string name = WeaponTypeName(kind);
        const Cards cards = p.ShowList(kind);
        const Cards designed = reference.ShowList(kind);
        ASSERT_EQ(cards.rects.size(), designed.rects.size()) << name;
        if (cards.rects.empty()) {
            continue;  // a kind still coming soon
        }
        ++lists;
        const auto* panel =
            p.world().FindPath("Canvas/Panels/" + name)->GetComponent<TandemSelectionPanelManger>();
        ASSERT_NE(panel, nullptr);
        const float tallest = designed.rects[0].height * panel->mostGrowth;
        const float under = (cards.Lowest() - p.BannerTop()) / scale;
        const bool atTheirTallest = std::abs(cards.rects[0].height / scale - tallest) < 0.5f;
        // A list of one row, or a phone taller still, may leave more room than the cards can
        // take without becoming absurd.
        if (!atTheirTallest) {
            EXPECT_LE(under, designed.Lowest() - reference.BannerTop() + 1)
                << "the " << name << " list's cards stop " << under << " units above the bottom, "
                << cards.rects[0].height / scale << " units tall";
        }
        if (name == "HandGun" && p.world().screenSize().y / scale > 1920 &&
            p.world().screenSize().y / scale < 2401) {
            EXPECT_LE(under, 341) << "the hand guns stop " << under << " units above the bottom";
        }
        // Inside the list, which ends 160 units above the bottom, and no card absurdly tall.
        EXPECT_GE(under, 160 - 0.5f) << name;
        for (const engine::Rect& r : cards.rects) {
            EXPECT_LE(r.height / scale, tallest + 0.5f) << name;
        }
    }
    EXPECT_GT(lists, 0);
}

TEST_P(TallScreen, TheMainMenusCardsReachDownToTheBanner) {
    Player& p = player_;
    p.Resize();
    p.ToMainMenu();
    const Cards cards = p.MenuCards();
    ASSERT_GE(cards.rects.size(), 15u) << "the menu shows no cards";
    const float gap = cards.Lowest() - p.BannerTop();
    EXPECT_GE(gap, 0) << "a card lies under the banner";
    EXPECT_LE(gap, 150 * p.Scale())
        << "the lowest card stops " << gap / p.Scale() << " units above the banner";
    // The grid spreads over the height: its top row stays under the header, where it is on
    // the reference screen.
    float highest = 0;
    for (const engine::Rect& r : cards.rects) {
        highest = std::max(highest, r.y + r.height);
    }
    EXPECT_NEAR(p.world().screenSize().y - highest, 400 * p.Scale(), 1.0f);

    // Back on the reference screen the grid closes up again, its last row 106 units above
    // the bottom.
    p.Resize(kReference);
    p.world().Step(kFrame);
    EXPECT_NEAR(p.MenuCards().Lowest(), 106, 0.5f);
}

// A resize while a list shows lays its cards out again for the new screen, and going back to
// the reference screen gives back the reference layout exactly.
TEST_P(TallScreen, AResizeLaysTheListOutAgain) {
    Player& p = player_;
    p.Resize(kReference);
    p.ToItemSelection();
    const Cards reference = p.ShowList(WeaponType::HandGun);
    ASSERT_FALSE(reference.rects.empty());
    p.Resize();
    p.world().Step(kFrame);
    const Cards resized = p.ChildrenOf("Canvas/Panels/HandGun/Items");
    Player fresh(GetParam());  // the same list opened on this screen from the start
    fresh.Resize();
    fresh.ToItemSelection();
    const Cards opened = fresh.ShowList(WeaponType::HandGun);
    ASSERT_EQ(resized.rects.size(), opened.rects.size());
    for (std::size_t i = 0; i < resized.rects.size(); ++i) {
        EXPECT_EQ(resized.rects[i], opened.rects[i]) << "card " << i;
    }
    p.Resize(kReference);
    p.world().Step(kFrame);
    const Cards back = p.ChildrenOf("Canvas/Panels/HandGun/Items");
    ASSERT_EQ(back.rects.size(), reference.rects.size());
    for (std::size_t i = 0; i < back.rects.size(); ++i) {
        EXPECT_EQ(back.rects[i], reference.rects[i]) << "card " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TallScreen,
                         ::testing::Values(ScreenSize{1080, 2400}, ScreenSize{1440, 3200},
                                           ScreenSize{1536, 2048}, ScreenSize{1080, 2640}),
                         SizeName);

}  // namespace
