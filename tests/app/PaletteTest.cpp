/*
 * Drives the colour palette of the running gameplay scene with screen touches and checks that its
 * parts agree on one colour. A test first puts an item in hand with Play, then taps the palette
 * button, which opens a closed palette and closes an open one. Finger positions on the hue strip
 * come from OnStrip, in the same half-lengths that ExpectShowsItsColour uses to place the knob.
 * The strip's value is then read at its ends, where it must be exact, and along a whole drag,
 * where it must keep its order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "ShippedGameplay.h"
#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/HSBColor.h"
#include "colorpicker/NearColor.h"
#include "colorpicker/Slider.h"
#include "core/WeaponType.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace {

/// The colour palette of the shipped gameplay scene, opened by its button.
class ShippedPalette : public ShippedGameplay {
protected:
    ColorPickerAdvanced& Picker() { return Part<ColorPickerAdvanced>("ColorPicker"); }
    Slider& Strip() { return Part<Slider>("ColorPicker/Spectrum"); }

    /// The screen point on the hue strip's line at a height measured from the track's middle
    /// in half-lengths of the track: -1 is its bottom end, +1 its top end.
    engine::Vector2 OnStrip(float halfLengths) {
        // A knob showing value v stands at 2v - 1 half-lengths, so 0 here matches value 0.5 and
        // 0.6 matches value 0.8. Arguments beyond -1 and +1 are allowed and give points past the
        // track's ends.
        const engine::Vector3 middle = Strip().transform().position();
        return ScreenOf({middle.x, middle.y + halfLengths * Strip().maxExtent(), 0});
    }

    /// The knob, the square and the swatch all tell the picker's current colour.
    void ExpectShowsItsColour() {
        ColorPickerAdvanced& picker = Picker();
        // The hue is worked out afresh from the RGB colour, so a knob or square left at an earlier
        // hue is caught.
        const HSBColor hsb = HSBColor::FromColor(picker.Color);
        EXPECT_NEAR(Strip().Value, hsb.h, 1e-5f) << "the knob is not at the colour's hue";
        // Maps 0..1 onto -1..+1 half-lengths: value 0.25 gives -0.5, halfway between the middle
        // and the bottom end.
        const float knobHeight = (2 * Strip().Value - 1) * Strip().maxExtent();
        EXPECT_NEAR(Strip().knob()->transform().position().y,
                    Strip().transform().position().y + knobHeight, 1e-4f);
        const std::vector<engine::Color>& square = picker.SquareColors();
        // Stops here on a wrong size, because the next check reads index 65535, the last of 65536
        // texels.
        ASSERT_EQ(square.size(), 256u * 256u);
        EXPECT_TRUE(NearColor(square[255 * 256 + 255], HSBColor::ToColor({hsb.h, 1, 1, 1}), 1e-5f))
            << "the square is not the one of the colour's hue";
        EXPECT_TRUE(
            NearColor(Part<engine::SpriteRenderer>("ColorPicker/Extras/SelectedColor").color,
                      picker.Color, 0))
            << "the swatch does not show the colour";
        EXPECT_EQ(picker.Hex,
                  ColorPickerAdvanced::ColorToHex(engine::Color32::FromColor(picker.Color)));
    }
    float KnobAlpha() { return Part<engine::SpriteRenderer>("ColorPicker/Spectrum/Knob").color.a; }
};

// ---- the palette as it opens --------------------------------------------------------------

struct Opening {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    WeaponType kind;
    int gunId;
    engine::Color colour;  // what the item leaves the picker with
    float knobAlpha;       // a light saber's colour hides the knob until it is dragged
};
void PrintTo(const Opening& c, std::ostream* out) {
    *out << c.name;
}

class FirstOpening : public ShippedPalette, public ::testing::WithParamInterface<Opening> {};

TEST_P(FirstOpening, ShowsTheCurrentColourOnTheKnobTheSquareAndTheSwatch) {
    Play(GetParam().kind, GetParam().gunId);
    TapPaletteButton();
    ASSERT_TRUE(Object("ColorPicker").activeSelf());
    // ExpectShowsItsColour only proves that the parts agree with the picker; this proves that the
    // picker holds the item's colour.
    EXPECT_TRUE(NearColor(Picker().Color, GetParam().colour, 0));
    ExpectShowsItsColour();
    EXPECT_EQ(KnobAlpha(), GetParam().knobAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Items, FirstOpening,
    ::testing::Values(Opening{"Pistol", WeaponType::HandGun, 0, engine::Color::White(), 1},
                      Opening{"JediBlueSaber", WeaponType::LightSaber, 0, {0.2f, 0.6f, 1, 1}, 0},
                      Opening{"SithRedSaber", WeaponType::LightSaber, 1, {1, 0.15f, 0.1f, 1}, 0},
                      Opening{"StunGun", WeaponType::Taser, 0, engine::Color::White(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedPalette, OpensAgainOnTheColourItWasGivenWhileClosed) {
    Play(WeaponType::LightSaber, 0);
    TapPaletteButton();
    Press(OnStrip(0));
    // Leaves the strip away from the hue set below, so the reopened palette has an old value to
    // replace.
    Move(OnStrip(0.6f));
    Release(OnStrip(0.6f));
    TapPaletteButton();
    ASSERT_FALSE(Object("ColorPicker").activeSelf());

    Picker().Color = {1, 0.5f, 0, 1};
    TapPaletteButton();
    // For red 1, green 0.5 and blue 0 the hue is 60 * (0.5 - 0) / (1 - 0) = 30 degrees, stored as
    // a fraction of the full circle.
    EXPECT_NEAR(Picker().H, 30.0f / 360, 1e-6f);
    ExpectShowsItsColour();
}

// ---- the hue strip's ends -----------------------------------------------------------------

struct StripEnd {
    const char* name;
    float fingerAt;  // in half-lengths of the track from its middle
    float value;
};
void PrintTo(const StripEnd& c, std::ostream* out) {
    *out << c.name;
}

class HueStripEnd : public ShippedPalette, public ::testing::WithParamInterface<StripEnd> {};

TEST_P(HueStripEnd, ReadsExactlyZeroOrOne) {
    Play(WeaponType::HandGun, 0);
    TapPaletteButton();
    // The touch begins on the track because the positions under test lie outside it and are
    // reached by dragging.
    Press(OnStrip(0));
    Move(OnStrip(GetParam().fingerAt));
    EXPECT_EQ(Strip().Value, GetParam().value);
    EXPECT_EQ(Strip().normalizedValue(), GetParam().value);
    // Lifting the finger outside the track must leave the value as the drag set it.
    Release(OnStrip(GetParam().fingerAt));
    EXPECT_EQ(Strip().Value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Drags, HueStripEnd,
                         ::testing::Values(StripEnd{"FarBelowTheBottom", -3, 0},
                                           StripEnd{"JustBelowTheBottom", -1.02f, 0},
                                           StripEnd{"JustAboveTheTop", 1.02f, 1},
                                           StripEnd{"FarAboveTheTop", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedPalette, EveryHeightOfADragAlongTheStripReadsBetweenTheEndsInOrder) {
    Play(WeaponType::HandGun, 0);
    TapPaletteButton();
    Press(OnStrip(0));
    ASSERT_TRUE(Strip().IsPressed());
    // Goes below the bottom before measuring, so the drop from the middle is not counted as a step
    // back.
    Move(OnStrip(-1.5f));
    float lowest = Strip().Value;
    float highest = Strip().Value;
    int stepsBack = 0;
    for (float at = -1.5f; at <= 1.5f; at += 0.01f) {
        const float before = Strip().Value;
        Move(OnStrip(at));
        stepsBack += Strip().Value < before ? 1 : 0;
        lowest = std::min(lowest, Strip().Value);
        highest = std::max(highest, Strip().Value);
    }
    Release(OnStrip(1.5f));
    // Exact comparison proves both that the ends are reached and that no reading lies outside
    // them.
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(stepsBack, 0) << "a finger moving up never moves the value down";
}

}  // namespace
