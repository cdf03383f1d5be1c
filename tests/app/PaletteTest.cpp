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
#include "engine/ParticleSystem.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "gameplay/MS_GameManger.h"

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

    /// The screen point on the square at fractions across (0 left, 1 right) and down (0 top,
    /// 1 bottom) of it.
    engine::Vector2 OnSquare(float across, float down) {
        const engine::Transform& root = Object("ColorPicker").transform();
        const engine::Vector3 corner = root.position();
        const engine::Vector3 scale = root.lossyScale();
        return ScreenOf({corner.x + across * scale.x, corner.y - down * scale.y, 0});
    }

    /// The square is the one of the hue the strip's knob is at, and the swatch and the
    /// hexadecimal text tell the picker's current colour.
    void ExpectSquareAtTheStripsHueAndTheColourInTheSwatch() {
        ColorPickerAdvanced& picker = Picker();
        const float knobHeight = (2 * Strip().Value - 1) * Strip().maxExtent();
        EXPECT_NEAR(Strip().knob()->transform().position().y,
                    Strip().transform().position().y + knobHeight, 1e-4f)
            << "the knob is not where the strip's value says";
        const std::vector<engine::Color>& square = picker.SquareColors();
        ASSERT_EQ(square.size(), 256u * 256u);
        EXPECT_TRUE(
            NearColor(square[255 * 256 + 255], HSBColor::ToColor({Strip().Value, 1, 1, 1}), 1e-5f))
            << "the square is not the one of the strip's hue";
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

TEST_P(FirstOpening, ShowsTheSquareOfTheStripsMiddleAndTheColourInTheSwatch) {
    Play(GetParam().kind, GetParam().gunId);
    TapPaletteButton();
    ASSERT_TRUE(Object("ColorPicker").activeSelf());
    EXPECT_TRUE(NearColor(Picker().Color, GetParam().colour, 0));
    EXPECT_EQ(Strip().Value, 0.5f);
    ExpectSquareAtTheStripsHueAndTheColourInTheSwatch();
    EXPECT_EQ(KnobAlpha(), GetParam().knobAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Items, FirstOpening,
    ::testing::Values(Opening{"Pistol", WeaponType::HandGun, 0, engine::Color::White(), 1},
                      Opening{"JediBlueSaber", WeaponType::LightSaber, 0, {0.2f, 0.6f, 1, 1}, 0},
                      Opening{"SithRedSaber", WeaponType::LightSaber, 1, {1, 0.15f, 0.1f, 1}, 0},
                      Opening{"StunGun", WeaponType::Taser, 0, engine::Color::White(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedPalette, OpensAgainOnTheColourItWasGivenWhileClosedAndTheHueLeftOnTheStrip) {
    Play(WeaponType::LightSaber, 0);
    TapPaletteButton();
    Press(OnStrip(0));
    Move(OnStrip(0.6f));
    Release(OnStrip(0.6f));
    TapPaletteButton();
    ASSERT_FALSE(Object("ColorPicker").activeSelf());
    const float hue = Strip().Value;
    ASSERT_NEAR(hue, 0.8f, 1e-5f);

    Picker().Color = {1, 0.5f, 0, 1};
    TapPaletteButton();
    EXPECT_NEAR(Picker().H, 30.0f / 360, 1e-6f);
    EXPECT_EQ(Strip().Value, hue);
    ExpectSquareAtTheStripsHueAndTheColourInTheSwatch();
}

// The shipped white has no hue of its own (it reads 0): the strip keeps the player's.
TEST_F(ShippedPalette, TheShippedWhiteKeepsTheHueDraggedOnTheStripAcrossACloseAndAReopen) {
    Play(WeaponType::HandGun, 0);
    TapPaletteButton();
    ASSERT_EQ(Picker().Hex, "#FFFFFF");
    Press(OnStrip(0));
    Move(OnStrip(-0.3f));
    Release(OnStrip(-0.3f));
    const float hue = Strip().Value;
    ASSERT_NEAR(hue, 0.35f, 1e-5f);
    EXPECT_EQ(Picker().Hex, "#FFFFFF") << "a white stays white on the strip";

    TapPaletteButton();
    ASSERT_FALSE(Object("ColorPicker").activeSelf());
    TapPaletteButton();
    ASSERT_TRUE(Object("ColorPicker").activeSelf());
    EXPECT_EQ(Strip().Value, hue) << "the strip forgot the hue";
    EXPECT_EQ(Picker().Hex, "#FFFFFF");
    ExpectSquareAtTheStripsHueAndTheColourInTheSwatch();
    EXPECT_EQ(KnobAlpha(), 1);
}

// Touching the square with a gun takes the square's pure hue: at first the strip's middle.
TEST_F(ShippedPalette, TheFirstPickOnTheSquareGivesTheHueOfTheStripsMiddle) {
    Play(WeaponType::HandGun, 0);
    TapPaletteButton();
    Press(OnSquare(0.3f, 0.6f));
    Release(OnSquare(0.3f, 0.6f));
    EXPECT_EQ(Picker().Hex, "#00FFFF");
    EXPECT_TRUE(NearColor(Picker().Color, {0, 1, 1, 1}, 0));
    EXPECT_EQ(Strip().Value, 0.5f);
    ExpectSquareAtTheStripsHueAndTheColourInTheSwatch();
}

// ---- a light saber's sparks ----------------------------------------------------------------

struct SaberHue {
    const char* name;
    int gunId;
    float stripAt;  // where the finger leaves the strip, in half-lengths from its middle
};
void PrintTo(const SaberHue& c, std::ostream* out) {
    *out << c.name;
}

class SaberSparks : public ShippedPalette, public ::testing::WithParamInterface<SaberHue> {
protected:
    static engine::ParticleSystem* SaberParticles(engine::Component& saber, const char* path) {
        engine::Transform* part = saber.transform().Find(path);
        return part ? part->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    }
};

// The blade's sparks and the ones at its base are one effect: both take the chosen colour.
TEST_P(SaberSparks, AtTheBaseTakeTheColourChosenOnTheStripAsTheBladesDo) {
    Play(WeaponType::LightSaber, GetParam().gunId);
    TapPaletteButton();
    Press(OnStrip(0));
    Move(OnStrip(GetParam().stripAt));
    Release(OnStrip(GetParam().stripAt));
    TapPaletteButton();
    Frames(2);

    const engine::Color chosen = Picker().Color;
    const HSBColor hsb = HSBColor::FromColor(chosen);
    ASSERT_NEAR(hsb.h, Strip().Value, 1e-5f);
    ASSERT_GT(hsb.s, 0.5f);
    engine::Component* saber = MS_GameManger::Instance->currentItem();
    ASSERT_NE(saber, nullptr);
    const engine::ParticleSystem* blade = SaberParticles(*saber, "Blade/Full/Sparks");
    const engine::ParticleSystem* base = SaberParticles(*saber, "Base");
    ASSERT_NE(blade, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(NearColor(blade->startColor, chosen, 0));
    EXPECT_TRUE(NearColor(base->startColor, chosen, 0))
        << "the base's sparks kept the saber's own colour";
}

INSTANTIATE_TEST_SUITE_P(
    Sabers, SaberSparks,
    ::testing::Values(SaberHue{"JediBlueTurnedGreen", 0, -1.0f / 3},    // hue 1/3
                      SaberHue{"SithRedTurnedCyan", 1, 0},              // hue 1/2
                      SaberHue{"AmethystTurnedYellow", 3, -2.0f / 3}),  // hue 1/6
    [](const auto& info) { return std::string(info.param.name); });

// ---- the swatch beside the saber buttons --------------------------------------------------

// The saber buttons run down the left edge beside the palette; the swatch of the current
// colour sits between them and the square, hidden by neither.
TEST_F(ShippedPalette, TheSwatchSitsClearOfTheSaberButtonsAndTheSquare) {
    Play(WeaponType::LightSaber, 0);
    TapPaletteButton();
    const auto& swatch = Part<engine::SpriteRenderer>("ColorPicker/Extras/SelectedColor");
    ASSERT_TRUE(swatch.isActiveAndEnabled());
    const engine::Vector3 centre = swatch.transform().position();
    const engine::Vector3 scale = swatch.transform().lossyScale();
    const engine::Vector2 half{swatch.DrawSize().x * scale.x / 2,
                               swatch.DrawSize().y * scale.y / 2};
    const engine::Vector2 low = ScreenOf({centre.x - half.x, centre.y - half.y, 0});
    const engine::Vector2 high = ScreenOf({centre.x + half.x, centre.y + half.y, 0});
    const engine::Rect drawn{low.x, low.y, high.x - low.x, high.y - low.y};
    ASSERT_GT(drawn.width, 50);

    auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (int i = 0; i < 4; ++i) {
        const std::string button = "Canvas/Gameplay/Sabers/Saber" + std::to_string(i);
        ASSERT_TRUE(Object(button).activeInHierarchy());
        EXPECT_FALSE(overlaps(drawn, engine::RectTransform::ScreenRectOf(Object(button))))
            << "the swatch is drawn under " << button;
    }
    const engine::Transform& root = Object("ColorPicker").transform();
    const engine::Vector2 squareTopLeft = ScreenOf(root.position());
    EXPECT_LT(drawn.x + drawn.width, squareTopLeft.x) << "the swatch covers the square";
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
