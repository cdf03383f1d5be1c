#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "ShippedGameplay.h"
#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/Slider.h"
#include "core/WeaponType.h"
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
        const engine::Vector3 middle = Strip().transform().position();
        return ScreenOf({middle.x, middle.y + halfLengths * Strip().maxExtent(), 0});
    }
};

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
    Press(OnStrip(0));
    Move(OnStrip(GetParam().fingerAt));
    EXPECT_EQ(Strip().Value, GetParam().value);
    EXPECT_EQ(Strip().normalizedValue(), GetParam().value);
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
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(stepsBack, 0) << "a finger moving up never moves the value down";
}

}  // namespace
