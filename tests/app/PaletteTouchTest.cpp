/*
 * Checks that a touch which begins on the open palette leaves the item in hand idle, and that a
 * touch beginning elsewhere still works it. Each test sets up the item and its fire mode, opens
 * the palette, clears the world's trace and then plays a touch. What the item did is read from the
 * events traced since that clearing, so the order of these steps matters. The first suite pairs
 * every item with every gesture; the second holds a finger on the item itself and guards against
 * the first passing merely because nothing works.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "ShippedGameplay.h"
#include "core/WeaponType.h"
#include "engine/Text.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "gameplay/MS_GameManger.h"

namespace {

/// The shipped gameplay scene with the palette open, and what the item in hand did since.
class PaletteTouch : public ShippedGameplay {
public:
    /// A screen point on the palette's square, by fractions across (0 left, 1 right) and down
    /// (0 top, 1 bottom) of it.
    engine::Vector2 OnSquare(float across, float down) {
        // The root's position is the square's top left corner and its scale the square's size.
        // World y grows upwards, so going down subtracts: a down of 1.5 lies half a square's
        // height below the bottom edge.
        const engine::Transform& root = Object("ColorPicker").transform();
        const engine::Vector3 corner = root.position();
        const engine::Vector3 scale = root.lossyScale();
        return ScreenOf({corner.x + across * scale.x, corner.y - down * scale.y, 0});
    }
    /// A screen point on the hue strip, from -1 (its bottom end) to +1 (its top end).
    engine::Vector2 OnStrip(float along) {
        const engine::Transform& strip = Object("ColorPicker/Spectrum").transform();
        // The scale is the strip's full height, so half of it reaches from the middle to either
        // end.
        const float half = strip.lossyScale().y * 0.5f;
        return ScreenOf(strip.position() + engine::Vector3{0, along * half, 0});
    }
    /// Where the item lies on the screen, away from every control.
    static constexpr engine::Vector2 kOnTheItem{540, 800};

    /// Frames held at one point.
    void HoldAt(engine::Vector2 at, int frames) {
        // The resting finger is reported again on each pass, so the item gets repeated chances to
        // react to it.
        for (int i = 0; i < frames; ++i) {
            Move(at);
        }
    }

    // Counts since the trace was last cleared, as do the helpers below.
    int Count(const std::string& event) {
        return static_cast<int>(world().trace().Named(event).size());
    }
    int Triggers(const std::string& trigger) {
        int count = 0;
        for (const auto& e : world().trace().Named("animator.trigger")) {
            count += e.data["trigger"] == trigger ? 1 : 0;
        }
        return count;
    }
    // Counts the switchings on, not the present state: a light turned on and off again still gives
    // 1.
    int FlashlightsOn() {
        int on = 0;
        for (const auto& e : world().trace().Named("flashlight")) {
            on += e.data["method"] == "on" ? 1 : 0;
        }
        return on;
    }
    /// The sounds the item played, the interface's own clicks left out.
    int ItemSounds() {
        int played = 0;
        for (const auto& e : world().trace().Named("sound.play")) {
            const std::string object = e.data["object"];
            played += object != "Sound/Click" && object != "UI/Back" ? 1 : 0;
        }
        return played;
    }
};

// ---- the items --------------------------------------------------------------------------

struct Item {
    const char* name;
    WeaponType kind;
    int gunId;
    /// The fire-mode button to press first, if any.
    const char* fireMode;
};
void PrintTo(const Item& item, std::ostream* out) {
    *out << item.name;
}

// Pistol entries differ only in fire mode, so both a single shot and continuous fire are tried
// with the same gun.
const Item kItems[] = {
    {"PistolOnSingleShots", WeaponType::HandGun, 0, nullptr},
    {"PistolOnAutomaticFire", WeaponType::HandGun, 0,
     "Canvas/Gameplay/GunUI/FireModes/Mode1/Button"},
    {"AssaultRifleOnAutomaticFire", WeaponType::Rifles, 0,
     "Canvas/Gameplay/GunUI/FireModes/Mode1/Button"},
    {"JediBlueSaber", WeaponType::LightSaber, 0, nullptr},
    {"StunGun", WeaponType::Taser, 0, nullptr},
    {"BarberProTrimmer", WeaponType::Trimmer, 0, nullptr},
};

// Picks the items whose rounds label and "Shoot" trigger the tests look at.
bool IsGun(WeaponType kind) {
    return kind == WeaponType::HandGun || kind == WeaponType::Rifles;
}

// ---- the touches ------------------------------------------------------------------------

struct Gesture {
    const char* name;
    // Runs one whole touch, from press to release. The lambdas stand outside the fixture, so the
    // helpers they call must be public.
    std::function<void(PaletteTouch&)> play;
};
void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

class TouchStartedOnThePalette : public PaletteTouch,
                                 public ::testing::WithParamInterface<std::tuple<Item, Gesture>> {};

const Gesture kGestures[] = {
    {"DragUpTheHueStrip",
     [](PaletteTouch& t) {
         t.Press(t.OnStrip(-0.8f));
         // Repeated adding of 0.05 may miss 0.8 by a rounding error, so the release names the end
         // point itself.
         for (float along = -0.8f; along <= 0.8f; along += 0.05f) {
             t.Move(t.OnStrip(along));
         }
         t.Release(t.OnStrip(0.8f));
     }},
    {"DragAroundTheSquare",
     [](PaletteTouch& t) {
         t.Press(t.OnSquare(0.2f, 0.2f));
         for (float f = 0.2f; f <= 0.9f; f += 0.02f) {
             // The two fractions add up to 1.1, so the finger runs diagonally from (0.2, 0.9) at
             // the lower left to (0.9, 0.2) at the upper right.
             t.Move(t.OnSquare(f, 1.1f - f));
         }
         t.HoldAt(t.OnSquare(0.9f, 0.2f), 60);
         t.Release(t.OnSquare(0.9f, 0.2f));
     }},
    {"PressOnTheSquareDraggedOntoTheItemAndHeldThere",
     [](PaletteTouch& t) {
         t.Press(t.OnSquare(0.5f, 0.5f));
         // One frame just below the square takes the finger off it before it lands on the item.
         // The touch still counts as the palette's, because it began there.
         t.HoldAt(t.OnSquare(0.5f, 1.5f), 1);
         t.HoldAt(PaletteTouch::kOnTheItem, 90);
         t.Release(PaletteTouch::kOnTheItem);
     }},
    {"HoldOnThePaletteBetweenSquareAndStrip",
     [](PaletteTouch& t) {
         // The midpoint between the square's right edge and the strip's middle lies on neither
         // control, yet a touch there must not reach the item.
         const engine::Vector2 gap = (t.OnSquare(1, 0.5f) + t.OnStrip(0)) * 0.5f;
         t.Press(gap);
         t.HoldAt(gap, 90);
         t.Release(gap);
     }},
    {"TapOnTheSwatch",
     [](PaletteTouch& t) {
         const engine::Vector3 swatch =
             t.Object("ColorPicker/Extras/SelectedColor").transform().position();
         t.Tap(t.ScreenOf(swatch));
         t.Frames(5);
     }},
};

TEST_P(TouchStartedOnThePalette, NeitherFiresNorSwitchesTheItemOn) {
    const auto& [item, gesture] = GetParam();
    Play(item.kind, item.gunId);
    if (item.fireMode) {
        Tap(CentreOf(item.fireMode));
    }
    // Read after the fire mode is chosen and before the palette opens, as the count that must
    // still stand at the end.
    const std::string rounds = Part<engine::Text>("Canvas/Gameplay/GunUI/Rounds").text;
    TapPaletteButton();
    ASSERT_TRUE(Object("ColorPicker").activeSelf());
    Frames(5);
    // Drops what the setup itself traced, such as the taps on the buttons, so the zero counts
    // below concern the gesture alone.
    world().trace().Clear();

    gesture.play(*this);
    // Gives a delayed reaction time to show after the finger is lifted.
    Frames(30);

    // All the checks run for every item, so one that reacts in another item's way fails too.
    EXPECT_EQ(Triggers("Shoot"), 0);
    EXPECT_EQ(Triggers("Vibrate"), 0) << "the trimmer ran";
    EXPECT_EQ(ItemSounds(), 0);
    EXPECT_EQ(Count("vibrate"), 0);
    EXPECT_EQ(FlashlightsOn(), 0);
    EXPECT_EQ(Count("particles.play"), 0);
    EXPECT_EQ(Count("ads.mrec.show"), 0) << "the reload panel opened";
    // Game mode ends when an item runs dry and the reload panel opens, so it must still be on.
    EXPECT_TRUE(MS_GameManger::GameMode);
    if (IsGun(item.kind)) {
        EXPECT_EQ(Part<engine::Text>("Canvas/Gameplay/GunUI/Rounds").text, rounds);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScene, TouchStartedOnThePalette,
                         ::testing::Combine(::testing::ValuesIn(kItems),
                                            ::testing::ValuesIn(kGestures)),
                         [](const auto& info) {
                             // Joins both names, as in StunGun_TapOnTheSwatch, which keeps the 30
                             // pairs of 6 items and 5 gestures distinct.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The palette takes only the touches that begin on it: with it open the item still works.
class TouchOffThePalette : public PaletteTouch, public ::testing::WithParamInterface<Item> {};

TEST_P(TouchOffThePalette, StillFiresOrSwitchesTheItemOn) {
    Play(GetParam().kind, GetParam().gunId);
    if (GetParam().fireMode) {
        Tap(CentreOf(GetParam().fireMode));
    }
    TapPaletteButton();
    ASSERT_TRUE(Object("ColorPicker").activeSelf());
    Frames(5);
    // Without this, a vibration traced during the setup could satisfy the check below.
    world().trace().Clear();

    Press(kOnTheItem);
    HoldAt(kOnTheItem, 30);
    Release(kOnTheItem);

    // Vibration is the sign shared by all the items; the "Shoot" trigger is asked of the guns
    // only.
    EXPECT_GT(Count("vibrate"), 0);
    if (IsGun(GetParam().kind)) {
        EXPECT_GT(Triggers("Shoot"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScene, TouchOffThePalette, ::testing::ValuesIn(kItems),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
