/*
 * Plays catalogue items in the real game and checks that one named part of each visibly moves
 * while the item is in use. A table row gives the animator, the part, the value to measure and the
 * expected state; its item alone becomes the test parameter. The test takes a rest value after
 * arrival, feeds the touch or shake, then watches five seconds of frames for the state and for the
 * spread of the value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedPlay.h"
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "engine/Trace.h"
#include "engine/Transform.h"

namespace {

enum class Use { Hold, Shake, None };
enum class Moved { Rotation, ScaleX, ScaleY, PositionX };

/// One item's own motion: the animator (a path under the item, "." its root), the part it
/// moves, what it moves of it and the state that moves it, and how the item is used.
struct Motion {
    CatalogueItem item;
    const char* animator;
    const char* part;
    Moved moved;
    const char* state;
    Use use;
    // Turns on two checks: that the state was entered after the use began, and that the part is
    // back at its exact rest value one second after the use ends.
    bool restsAfterUse;
};

// Names must be unique here, because a running test finds its row by name alone and takes the
// first match.
const Motion kMotions[] = {
    {{"JediBlue", WeaponType::LightSaber, 0, "devices/saber_0.json"},
     ".",
     "Blade/Glow",
     Moved::ScaleX,
     "Hum",
     Use::Hold,
     false},
    {{"SithRed", WeaponType::LightSaber, 1, "devices/saber_1.json"},
     ".",
     "Blade/Glow",
     Moved::ScaleX,
     "Hum",
     Use::Hold,
     false},
    {{"StunGun", WeaponType::Taser, 0, "devices/taser_yellow.json"},
     ".",
     "Arcs",
     Moved::ScaleX,
     "Arc",
     Use::Hold,
     true},
    {{"NightStick", WeaponType::Taser, 1, "devices/taser_black.json"},
     ".",
     "Arcs",
     Moved::Rotation,
     "Arc",
     Use::Hold,
     true},
    {{"BarberPro", WeaponType::Trimmer, 0, "devices/trimmer_silver.json"},
     ".",
     "Body",
     Moved::PositionX,
     "Vibrate",
     Use::Hold,
     true},
    {{"RedShaver", WeaponType::Trimmer, 2, "devices/trimmer_red.json"},
     ".",
     "Body",
     Moved::Rotation,
     "Vibrate",
     Use::Hold,
     true},
    {{"ClassicRed", WeaponType::Ciggrates, 0, "smoking/classic_red.json"},
     "Body/Ash",
     ".",
     Moved::ScaleY,
     "Burn",
     Use::Hold,
     false},
    {{"SlimGold", WeaponType::Ciggrates, 2, "smoking/slim_gold.json"},
     "Body/Ash",
     ".",
     Moved::ScaleY,
     "Burn",
     Use::None,
     false},
    {{"ChromeFlip", WeaponType::Lighters, 0, "smoking/chrome_flip.json"},
     ".",
     "Wheel",
     Moved::Rotation,
     "Strike",
     Use::Shake,
     true},
    {{"JetTorch", WeaponType::Lighters, 3, "smoking/jet_torch.json"},
     ".",
     "Wheel",
     Moved::Rotation,
     "Strike",
     Use::Shake,
     true},
};

std::vector<CatalogueItem> MovingItems() {
    std::vector<CatalogueItem> out;
    for (const Motion& m : kMotions) {
        out.push_back(m.item);
    }
    return out;
}

class ShippedMotion : public ShippedPlay {
protected:
    // The test parameter carries only the CatalogueItem, so its row is looked up again. Wrapping
    // one name in std::string makes == compare text; two const char* would compare addresses.
    const Motion& motion() const {
        for (const Motion& m : kMotions) {
            if (std::string(m.item.name) == item().name) {
                return m;
            }
        }
        return kMotions[0];
    }
    // Local values leave out what the parents do, so a part carried along by a moving parent does
    // not count as moving itself.
    float Read(const engine::Transform& t) const {
        switch (motion().moved) {
            case Moved::Rotation:
                return t.localRotation();
            case Moved::ScaleX:
                return t.localScale().x;
            case Moved::ScaleY:
                return t.localScale().y;
            case Moved::PositionX:
                return t.localPosition().x;
        }
        return 0;
    }
};

TEST_P(ShippedMotion, ItsPartMovesWhileInUseAndComesBackToRest) {
    const Motion& m = motion();
    if (m.item.kind == WeaponType::Lighters) {
        engine::PlayerPrefs::SetInt("Lighters_3", 1);
    }
    Arrive();
    engine::Transform* holder =
        std::string(m.animator) == "." ? &Item().transform() : Item().transform().Find(m.animator);
    ASSERT_NE(holder, nullptr) << m.animator;
    auto* animator = holder->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The part's path starts from the holder, not from the item: for the cigarettes the holder is
    // Body/Ash, and "." means that same transform.
    engine::Transform* part = std::string(m.part) == "." ? holder : holder->Find(m.part);
    ASSERT_NE(part, nullptr) << m.part;
    const float rest = Read(*part);

    world().trace().Clear();
    switch (m.use) {
        case Use::Hold:
            world().input().FeedPointerDown(kDeviceHold);
            break;
        case Use::Shake:
            // The strong reading lasts one frame. That frame must be stepped before -1 is fed, or
            // the game would not run with the shake in place.
            world().input().FeedAcceleration({0, -3.5f, 0});
            Frames(1);
            world().input().FeedAcceleration({0, -1, 0});
            break;
        case Use::None:
            break;
    }
    // Both start at rest, so a part that moves to one side only still has its full distance
    // counted.
    float least = rest;
    float most = rest;
    bool inState = false;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        inState = inState || animator->currentState() == m.state;
        least = std::min(least, Read(*part));
        most = std::max(most, Read(*part));
    }
    EXPECT_TRUE(inState) << "never in " << m.state;
    // The spread must exceed 2% of the rest value, and at least 0.02: a rest of 0 or 1 needs more
    // than 0.02, a rest of 90 more than 1.8.
    EXPECT_GT(most - least, 0.02f * std::max(1.0f, std::abs(rest))) << m.part << " stands still";
    bool entered = false;
    for (const auto& e : world().trace().Named("animator.state")) {
        // Other animators may log a state of the same name, so the object's path must match too.
        entered = entered ||
                  (e.data["object"] == holder->gameObject().Path() && e.data["state"] == m.state);
    }
    // A saber's hum and a cigarette's ash play from the item's arrival on; the others start
    // with their use.
    if (m.restsAfterUse) {
        EXPECT_TRUE(entered) << "the trace shows no " << m.state;
    }
    if (m.use == Use::Hold) {
        world().input().FeedPointerUp(kDeviceHold);
        Frames(1);
    }
    if (m.restsAfterUse) {
        Seconds(1);
        EXPECT_EQ(Read(*part), rest) << m.part << " is not back at rest";
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ShippedMotion, ::testing::ValuesIn(MovingItems()), ItemName);

}  // namespace
