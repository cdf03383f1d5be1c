#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShippedPlay.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "smoking/SS_CigaretteHandler.h"

// A cigarette looks like one from the first frame to the last: its filter shows from the start
// and stays in front of the body as the body sinks behind it, and its burning end glows at the
// top of what is left.

namespace {

class ShippedCigarette : public ShippedPlay {
protected:
    engine::SpriteRenderer& Part(const std::string& name) {
        engine::GameObject* object = world().FindPath(Item().Path() + "/" + name);
        EXPECT_NE(object, nullptr) << name;
        auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
        EXPECT_NE(sprite, nullptr) << name;
        return *sprite;
    }
    /// The part of `r` on the screen, in the screen's pixels.
    static engine::Rect OnScreen(const engine::Rect& r) {
        const float x0 = std::max(r.x, 0.0f);
        const float y0 = std::max(r.y, 0.0f);
        const float x1 = std::min(r.x + r.width, kScreenWidth);
        const float y1 = std::min(r.y + r.height, kScreenHeight);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    /// How much of the picture inside `sprite`'s on-screen box it makes: the share of those
    /// pixels that change when it is hidden. Render draws at half the screen's size.
    double ShareShown(engine::SpriteRenderer& sprite) {
        const Picture with = Render();
        sprite.enabled(false);
        const Picture without = Render();
        sprite.enabled(true);
        return with.ChangedShare(without, Half(OnScreen(ScreenRectOf(sprite))), 4);
    }
    /// How tall, in the screen's pixels, the part of `sprite` is that a player sees, ads and
    /// everything else in front of it included: the rows of its box that it makes.
    float HeightShown(engine::SpriteRenderer& sprite) {
        const Picture with = Render();
        sprite.enabled(false);
        const Picture without = Render();
        sprite.enabled(true);
        const engine::Rect box = Half(OnScreen(ScreenRectOf(sprite)));
        int rows = 0;
        for (float y = box.y; y < box.y + box.height; y += 1) {
            rows += with.ChangedShare(without, {box.x, y, box.width, 1}, 4) > 0.9 ? 1 : 0;
        }
        return 2.0f * static_cast<float>(rows);
    }
    static engine::Rect Half(const engine::Rect& r) {
        return {r.x / 2, r.y / 2, r.width / 2, r.height / 2};
    }
};

TEST_P(ShippedCigarette, ItsFilterShowsInFrontOfTheBodyAndItsEmberAtTheBodysTop) {
    Arrive();
    engine::SpriteRenderer& body = Part("Body");
    engine::SpriteRenderer& filter = Part("Filter");
    engine::SpriteRenderer& ember = Part("Body/Ember");
    EXPECT_GT(filter.sortingOrder, body.sortingOrder) << "the filter is drawn over the body";
    EXPECT_GT(ember.sortingOrder, body.sortingOrder);

    // From the start, and with the banner up: a real length of filter shows.
    EXPECT_GT(HeightShown(filter), 200) << "the filter hardly shows";

    // Smoked down: the body has sunk behind the filter, which still shows whole in front of
    // it, and the ember glows where the body now ends.
    const float fullTop = ScreenRectOf(body).y + ScreenRectOf(body).height;
    Press(kDeviceHold);
    Seconds(1.5);
    const engine::Rect bodyNow = ScreenRectOf(body);
    const float top = bodyNow.y + bodyNow.height;
    EXPECT_LT(top, fullTop - 20) << "the body sank";
    EXPECT_GT(top, ScreenRectOf(filter).y + ScreenRectOf(filter).height)
        << "some body is left above the filter";
    EXPECT_GT(HeightShown(filter), 200) << "the filter hardly shows";
    ASSERT_TRUE(ember.isActiveAndEnabled());
    EXPECT_GT(ember.color.a, 0.9f) << "glowing while drawn on";
    const engine::Rect glow = ScreenRectOf(ember);
    EXPECT_NEAR(glow.y + glow.height / 2, top, glow.height) << "the ember sits on the body's top";
    EXPECT_GT(ShareShown(ember), 0.5);
    Release(kDeviceHold);
}

INSTANTIATE_TEST_SUITE_P(
    Cigarettes, ShippedCigarette,
    ::testing::Values(
        CatalogueItem{"ClassicRed", WeaponType::Ciggrates, 0, "smoking/classic_red.json"},
        CatalogueItem{"MentholBreeze", WeaponType::Ciggrates, 1, "smoking/menthol_breeze.json"},
        CatalogueItem{"SlimGold", WeaponType::Ciggrates, 2, "smoking/slim_gold.json"},
        CatalogueItem{"BlackClove", WeaponType::Ciggrates, 3, "smoking/black_clove.json"}),
    ItemName);

}  // namespace
