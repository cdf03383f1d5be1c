/*
 * Builds a picker in a small scene, works it with pointer presses, holds and releases at world
 * positions, and reads back its colour, hex text, square and markers. The strip's Value is a hue
 * and normally decides which square of 256 by 256 colours is shown, though the colour under the
 * selector can turn that choice to hue 0. A touch on the square picks its pure hue wherever it
 * lands, while dragging the strip changes the hue and keeps saturation and brightness. Squares
 * already made are kept and share one texture, which is rewritten when another is shown.
 */
#include <gtest/gtest.h>

#include "NearColor.h"

#include <optional>
#include <string>

#include "PickerWorld.h"
#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/HSBColor.h"
#include "engine/Color32.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Colours lie row by row from the bottom, so column 255 of row 255 is the last entry and the top
// right corner, where saturation and brightness are both full.
constexpr std::size_t kPureHue = 255 * 256 + 255;

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-5f) {
    return NearColor(actual, expected, tolerance);
}

::testing::AssertionResult Near(Vector3 actual, Vector2 expected, float tolerance = 4e-3f) {
    // Only x and y get the tolerance; z must be exactly 0, so a marker that drifts in depth fails.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance && actual.z == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not at ("
           << expected.x << ", " << expected.y << ")";
}

class PickerTest : public PickerWorld {
protected:
    /// The picker with `colour` as the colour the scene gives it (its square is the strip's
    /// middle hue, 0.5).
    ColorPickerAdvanced& Picker(Color colour = Color::White()) {
        return BuildPicker(
            [&](ColorPickerAdvanced& picker, engine::GameObject&) { picker.Color = colour; });
    }
    // The checked access throws if the picker has no square yet, where plain indexing would read
    // past the end.
    Color PureHueShown(ColorPickerAdvanced& picker) { return picker.SquareColors().at(kPureHue); }
    Vector3 SelectorAt(ColorPickerAdvanced& picker) {
        return PartOf(picker, "Extras/Selector").position();
    }
    /// Drags the strip from its middle to a height, one frame held there.
    void DragStripTo(float y) {
        // The strip's Value is half the height, so 1 is its middle and 1.6 gives 0.8. The pointer
        // is left down, so a further Hold goes on with the same drag and a caller that wants it
        // over must call Release.
        Press({kStrip.x, 1});
        Hold({kStrip.x, y});
    }
};

TEST_F(PickerTest, SetUpShowsTheSquareOfTheStripsMiddleAndTheColourInTheSwatch) {
    // Hue 0.6 is 216 degrees: no red, 0.4 of green, which is 102 or hex 66, and full blue. That is
    // the #0066FF given below.
    const Color blue = HSBColor::ToColor({0.6f, 1, 1, 1});
    ColorPickerAdvanced& picker = BuildPicker([&](ColorPickerAdvanced& p, engine::GameObject&) {
        p.Color = blue;
        p.Hex = "#0066FF";
    });
    // The strip stays in its middle whatever the colour: the square follows the strip.
    EXPECT_EQ(StripOf(picker).Value, 0.5f);
    EXPECT_NEAR(PartOf(picker, "Spectrum/Knob").position().y, kStrip.y, 1e-5f);
    EXPECT_EQ(picker.Width(), 256);
    EXPECT_EQ(picker.Height(), 256);
    ASSERT_EQ(picker.SquareColors().size(), 256u * 256u);
    // The middle hue, 0.5, is cyan, so the square does not show the blue that the picker was
    // given.
    EXPECT_TRUE(Near(PureHueShown(picker), {0, 1, 1, 1}));
    EXPECT_TRUE(Near(RendererAt(picker, "Extras/SelectedColor").color, blue));

    const engine::SpriteRenderer& square = RendererAt(picker, "Extras/ColorPicker");
    ASSERT_NE(square.sprite, nullptr);
    // The pivot is the top left corner, so the square extends right and down from its position.
    EXPECT_EQ(square.sprite->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(square.sprite->worldSize(), (Vector2{1, 1}));
    ASSERT_EQ(square.sprite->texture(), picker.textureBuffer());
    const engine::Texture& texture = *picker.textureBuffer();
    EXPECT_TRUE(texture.pointFiltering());
    EXPECT_EQ(texture.GetPixel(255, 255), engine::Color32::FromColor(PureHueShown(picker)));
    // The bottom row has no brightness, so it is black yet fully opaque.
    EXPECT_EQ(texture.GetPixel(0, 0), (engine::Color32{0, 0, 0, 255}));
    EXPECT_TRUE(Near(picker.Color, blue));
    EXPECT_EQ(picker.Hex, "#0066FF");
}

TEST_F(PickerTest, AStartingColourBecomesTheCurrentOneAndHidesTheKnobLeavingStripAndSquare) {
    ColorPickerAdvanced& picker = Picker();
    picker.SetStartingColor({0, 0, 1, 1});
    EXPECT_EQ(picker.Color, (Color{0, 0, 1, 1}));
    // Pure blue lies at 240 of 360 degrees.
    EXPECT_FLOAT_EQ(picker.H, 2.0f / 3);
    EXPECT_EQ(picker.S, 1);
    EXPECT_EQ(picker.B, 1);
    EXPECT_EQ(picker.Hex, "#0000FF");
    EXPECT_EQ(RendererAt(picker, "Spectrum/Knob").color.a, 0);
    EXPECT_EQ(RendererAt(picker, "Extras/SelectedColor").color, (Color{0, 0, 1, 1}));
    // The strip still stands at cyan while the current colour has hue 2/3, so the two disagree
    // until the strip is dragged.
    EXPECT_EQ(StripOf(picker).Value, 0.5f);
    EXPECT_TRUE(Near(PureHueShown(picker), {0, 1, 1, 1}));
}

TEST_F(PickerTest, UpdateColorWritesTheHexWithHalvesRoundedToEven) {
    ColorPickerAdvanced& picker = Picker();
    picker.UpdateColor(Color{1, 0.5f, 0, 0.3f});
    // Half of 255 is 127.5, which goes to the even 128, hex 80. Alpha is kept in the colour but
    // has no digits in the hex.
    EXPECT_EQ(picker.Hex, "#FF8000");
    EXPECT_FLOAT_EQ(picker.H, 30.0f / 360);
    EXPECT_EQ(picker.Color, (Color{1, 0.5f, 0, 0.3f}));
    // The overload for hue, saturation and brightness rounds the same way: blue at half brightness
    // is again 127.5 and becomes 80.
    picker.UpdateColor(HSBColor{2.0f / 3, 1, 0.5f, 1});
    EXPECT_EQ(picker.Hex, "#000080");
    EXPECT_TRUE(Near(RendererAt(picker, "Extras/SelectedColor").color, {0, 0, 0.5f, 1}));
}

// ---- picks on the square ------------------------------------------------------------------

struct PickCase {
    const char* name;
    std::optional<WeaponType> playing;  // none: no gameplay controller in the scene
    bool picks;
};

class SquarePick : public PickerTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(SquarePick, TouchingAnywhereOnTheSquareGivesItsPureHueExceptForALightSaber) {
    if (GetParam().playing) {
        Controller(*GetParam().playing);
    }
    ColorPickerAdvanced& picker = Picker();
    const Color pure = PureHueShown(picker);
    // The four points lie in different columns and rows, so a pick of the shade under the pointer
    // would give four colours where one is expected.
    const Vector2 touches[] = {{-0.8f, 1.8f}, {0.3f, 0.4f}, {0.95f, 1.9f}, {-0.2f, 0.1f}};
    for (const Vector2& at : touches) {
        Press(at);
        Hold(at);
        EXPECT_TRUE(picker.IsSelected());
        EXPECT_TRUE(Near(SelectorAt(picker), at)) << at.x << ", " << at.y;
        Release(at);
        EXPECT_FALSE(picker.IsSelected());
        EXPECT_EQ(picker.Color, GetParam().picks ? pure : Color::White());
    }
    // Dragged off the square the marker stays on its edge.
    Press({0, 1});
    // Each axis is held to the square by itself: 2.5 comes back to 1 and -1 to 0, which is the
    // lower right corner.
    Hold({2.5f, -1});
    EXPECT_TRUE(Near(SelectorAt(picker), {1, 0}, 1e-6f));
    EXPECT_EQ(picker.Color, GetParam().picks ? pure : Color::White());
}

INSTANTIATE_TEST_SUITE_P(Table, SquarePick,
                         ::testing::Values(PickCase{"HandGun", WeaponType::HandGun, true},
                                           PickCase{"Taser", WeaponType::Taser, true},
                                           PickCase{"LightSaber", WeaponType::LightSaber, false},
                                           PickCase{"NoController", std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickerTest, APressThatBeginsOffTheSquareAndSlidesOntoItMovesNothing) {
    ColorPickerAdvanced& picker = Picker();
    const Vector3 before = SelectorAt(picker);
    // Selection is decided where the press begins, so the holds that follow over the square must
    // not move the marker.
    Press({-2, -3});
    Hold({0, 1});
    Hold({0.5f, 1.5f});
    EXPECT_FALSE(picker.IsSelected());
    EXPECT_EQ(SelectorAt(picker), before);
    EXPECT_EQ(picker.Color, Color::White());
}

TEST_F(PickerTest, AQuickTapOnTheSquareDoesNotSelectItForTheNextPress) {
    ColorPickerAdvanced& picker = Picker();
    // Down and up both arrive before the single step, so that frame meets a tap already over. A
    // selection left behind by it would let the next press, which begins off the square, drag the
    // marker.
    world.input().FeedPointerDown(ScreenOf({0, 1}));
    world.input().FeedPointerUp(ScreenOf({0, 1}));
    world.Step(kFrame);
    const Vector3 before = SelectorAt(picker);
    Press({-2, -3});
    Hold({0.5f, 1.5f});
    EXPECT_FALSE(picker.IsSelected());
    EXPECT_EQ(SelectorAt(picker), before);
    EXPECT_EQ(picker.Color, Color::White());
}

// ---- the hue strip ------------------------------------------------------------------------

TEST_F(PickerTest, DraggingTheStripShowsTheNewHuesSquareAndTurnsTheColourToIt) {
    ColorPickerAdvanced& picker = Picker();
    picker.SetStartingColor({1, 0.5f, 0, 1});  // saturation and brightness 1
    DragStripTo(1.6f);
    const float hue = StripOf(picker).Value;
    EXPECT_NEAR(hue, 0.8f, 2e-3f);
    EXPECT_TRUE(Near(PureHueShown(picker), HSBColor::ToColor({hue, 1, 1, 1})));
    EXPECT_EQ(picker.Color, HSBColor::ToColor({hue, 1, 1, 1}));
    // Hue 0.8 is 288 degrees: red 0.8, which is 204 or hex CC, no green and full blue.
    EXPECT_EQ(picker.Hex, "#CC00FF");
    EXPECT_EQ(RendererAt(picker, "Spectrum/Knob").color.a, 1);  // shown again while dragged
    EXPECT_EQ(picker.textureBuffer()->GetPixel(255, 255),
              engine::Color32::FromColor(PureHueShown(picker)));
}

TEST_F(PickerTest, TheStripKeepsTheSaturationAndBrightnessOfTheCurrentColour) {
    ColorPickerAdvanced& picker = Picker();
    picker.SetStartingColor(HSBColor::ToColor({0.1f, 0.5f, 0.4f, 1}));
    // Read back from the picker, because the way through red, green and blue can shift the last
    // bits of 0.5 and 0.4, and the strip builds its colour from the stored values.
    const float s = picker.S;
    const float b = picker.B;
    DragStripTo(0.6f);
    EXPECT_TRUE(Near(picker.Color, HSBColor::ToColor({StripOf(picker).Value, s, b, 1})));
    EXPECT_NEAR(picker.H, StripOf(picker).Value, 1e-5f);
    EXPECT_NEAR(picker.S, 0.5f, 1e-5f);
    EXPECT_NEAR(picker.B, 0.4f, 1e-5f);
}

TEST_F(PickerTest, ReturningTheStripToAValueSeenShowsThatSquareAgainWithoutMakingIt) {
    ColorPickerAdvanced& picker = Picker();
    DragStripTo(1.5f);
    const auto firstSprite = RendererAt(picker, "Extras/ColorPicker").sprite;
    // The address is kept along with the sprite, so the check below tells the same square from an
    // equal one made anew.
    const std::vector<Color>* firstColours = &picker.SquareColors();
    const Color firstPure = PureHueShown(picker);
    const std::size_t held = picker.textureCache().size();

    Hold({kStrip.x, 0.5f});
    ASSERT_NE(PureHueShown(picker), firstPure);
    const std::size_t heldAfterOther = picker.textureCache().size();
    Hold({kStrip.x, 1.5f});
    EXPECT_EQ(RendererAt(picker, "Extras/ColorPicker").sprite, firstSprite);
    EXPECT_EQ(&picker.SquareColors(), firstColours);
    EXPECT_EQ(picker.textureCache().size(), heldAfterOther);
    // Only the square at height 0.5 was added; coming back to 1.5 found the first one and made
    // nothing.
    EXPECT_EQ(heldAfterOther, held + 1);
    // The one texture the squares share holds this square's colours again.
    EXPECT_EQ(picker.textureBuffer()->GetPixel(255, 255), engine::Color32::FromColor(firstPure));
}

struct SampleCase {
    const char* name;
    float squareHue;      // of the square the strip shows first
    float selectorRight;  // world units right of the square's corner, half way down
    float expectedHue;    // of the square after the strip moves to 0.75
};

class SampledKey : public PickerTest, public ::testing::WithParamInterface<SampleCase> {};

// The colour under the selector is sampled as the strip moves, and a green or blue of 0 there
// brings up the square of hue 0 although the strip stands at 0.75. In the red square at 0.4 the
// colour is only partly saturated, so green and blue are both above 0 and the strip's own hue is
// shown.
TEST_P(SampledKey, GreenOrBlueZeroUnderTheSelectorGivesTheSquareOfHueZero) {
    ColorPickerAdvanced& picker = Picker();
    // Doubled, because the strip's Value is half its height: hue 1/6 needs a height of 1/3.
    DragStripTo(GetParam().squareHue * 2);
    Release({kStrip.x, GetParam().squareHue * 2});
    ASSERT_NEAR(HSBColor::FromColor(PureHueShown(picker)).h, GetParam().squareHue, 2e-3f);
    // The selector is moved directly, since a touch would pick a colour as well as place it.
    PartOf(picker, "Extras/Selector").position({kRoot.x + GetParam().selectorRight, 1.5f, 0});
    DragStripTo(1.5f);
    EXPECT_NEAR(StripOf(picker).Value, 0.75f, 2e-3f);
    const HSBColor shown = HSBColor::FromColor(PureHueShown(picker));
    EXPECT_NEAR(shown.h, GetParam().expectedHue, 2e-3f);
}

// Half way down the square is row 128 of 256. The sample ignores the root's scale, so 0.999 to
// the right is column 255, where red's and yellow's squares have green or blue 0.
INSTANTIATE_TEST_SUITE_P(Table, SampledKey,
                         ::testing::Values(SampleCase{"GreenZero", 0, 0.999f, 0},
                                           SampleCase{"BlueZero", 1.0f / 6, 0.999f, 0},
                                           SampleCase{"NeitherZero", 0, 0.4f, 0.75f},
                                           SampleCase{"OffTheSquareIsWhite", 0, 1.5f, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickerTest, SamplingReadsTheSquareUnderTheSelectorAndWhiteOffIt) {
    ColorPickerAdvanced& picker = Picker();
    engine::Transform& selector = PartOf(picker, "Extras/Selector");
    const auto colourAt = [&](int column, int row) {
        return picker.SquareColors().at(static_cast<std::size_t>(column + row * 256));
    };
    // The sample spans one unit from the root's corner, so 0.5 * 256 is column 128, and a quarter
    // of the way down leaves 0.75 * 256, row 192.
    selector.position({kRoot.x + 0.5f, kRoot.y - 0.25f, 0});  // column 128, row 192
    EXPECT_EQ(picker.SampleSelector(), colourAt(128, 192));
    // 0.002 * 256 is about 0.5, which is cut down to column 0.
    selector.position({kRoot.x + 0.002f, kRoot.y - 0.25f, 0});  // column 0 counts as off it
    EXPECT_EQ(picker.SampleSelector(), Color::White());
    selector.position({kRoot.x + 0.5f, kRoot.y - 1.5f, 0});  // below row 0
    EXPECT_EQ(picker.SampleSelector(), Color::White());
}

TEST_F(PickerTest, APickerWithoutItsPartsKeepsItsColourAndIgnoresTouches) {
    engine::GameObject& bare = world.CreateObject("Palette");
    // The component stands alone, without strip, square, selector or swatch.
    ColorPickerAdvanced& picker = bare.AddComponent<ColorPickerAdvanced>();
    picker.Color = {0.2f, 0.4f, 0.6f, 1};
    Press({0, 1});
    Hold({0.5f, 1.5f});
    Release({0.5f, 1.5f});
    EXPECT_EQ(picker.Color, (Color{0.2f, 0.4f, 0.6f, 1}));
    picker.SetStartingColor({1, 0, 0, 1});
    EXPECT_EQ(picker.Color, (Color{1, 0, 0, 1}));
    // No width means that no square was made, so the sample below has nothing to read and falls
    // back to white.
    EXPECT_EQ(picker.Width(), 0);
    EXPECT_EQ(picker.SampleSelector(), Color::White());
    // Calls the strip's handler directly; with no strip to give a hue, the red set above must
    // stay.
    picker.SpectrumSlider_OnSubmit();
    EXPECT_EQ(picker.Color, (Color{1, 0, 0, 1}));
}

}  // namespace
