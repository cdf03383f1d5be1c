/*
 * Drives the picture-based picker with fed finger input, and the colour demonstration that follows
 * it. A picker is built as a sleeping tree over a sprite, woken, and then pressed, dragged and
 * released through the PickerWorld helpers, one frame apiece. The demonstration's tests set the
 * picker's colour directly, step the world and read back what the swatches show. The last test
 * asks the component registry for the module's types by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PickerWorld.h"
#include "colorpicker/ColorPickerRegistry.h"
#include "colorpicker/ColorPickerSimple.h"
#include "colorpicker/ColorSwatch.h"
#include "colorpicker/Example.h"
#include "colorpicker/HSBColor.h"
#include "engine/ComponentRegistry.h"
#include "engine/Texture.h"

namespace {

using engine::Color;
using engine::Vector2;

/// A 4 x 4 picture whose every pixel is told apart by its red and green bytes.
std::shared_ptr<const engine::Sprite> Picture() {
    // Red grows by 60 per column and green by 60 per row, so the largest value, 180, fits a byte.
    // Mixing up column and row would show: pixel (1, 2) is red 60 and green 120, pixel (2, 1) the
    // reverse.
    auto texture = std::make_shared<engine::Texture>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->MutablePixels()[x + y * 4] = {static_cast<std::uint8_t>(60 * x),
                                                   static_cast<std::uint8_t>(60 * y), 100, 255};
        }
    }
    texture->Apply();
    return engine::Sprite::FromTexture(texture, 2, {0, 1});
}

// Uses the same byte formula as the picture, so a picked pixel can be compared for exact equality.
Color PixelColour(int x, int y) {
    return engine::Color32{static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y),
                           100, 255}
        .ToColor();
}

class SimplePickerTest : public PickerWorld {
protected:
    /// The picture covers x -1..1 and y 0..2, half a world unit per pixel.
    ColorPickerSimple& Simple(std::shared_ptr<const engine::Sprite> picture = Picture()) {
        engine::GameObject& root = world.CreateTemplate("Simple");
        root.transform().localPosition({kRoot.x, kRoot.y, 0});
        root.transform().localScale({kScale, kScale, 1});
        ColorPickerSimple& picker = root.AddComponent<ColorPickerSimple>();
        // Black before waking, so a white colour afterwards must have been set by the picker
        // itself.
        picker.Color = {0, 0, 0, 1};
        engine::GameObject& square = world.CreateTemplate("ColorPicker", &root.transform());
        square.AddComponent<engine::SpriteRenderer>().sprite = std::move(picture);
        auto& area = square.AddComponent<engine::BoxCollider2D>();
        area.size = {1, 1};
        area.offset = {0.5f, -0.5f};
        world.CreateTemplate("Selector", &root.transform());
        // Adopted last, so the picker wakes with its square, collider and selector already in
        // place.
        world.Adopt(root);
        return picker;
    }
};

TEST_F(SimplePickerTest, MadeItReadsThePicturesPixelsAndStartsWhite) {
    ColorPickerSimple& picker = Simple();
    EXPECT_EQ(picker.Color, Color::White());
    EXPECT_EQ(picker.Width(), 4);
    EXPECT_EQ(picker.Height(), 4);
    ASSERT_EQ(picker.colours().size(), 16u);
    EXPECT_EQ(picker.colours()[1 + 2 * 4], PixelColour(1, 2));
}

// A finger position in world units and the pixel it should read, where row 0 is the picture's
// bottom row.
struct SimplePick {
    Vector2 at;
    int column;
    int row;
};

TEST_F(SimplePickerTest, APickTakesThePixelTheSelectorLandsOn) {
    ColorPickerSimple& picker = Simple();
    // The rows count up from the picture's top edge down: the top two bands both read the
    // top row, and the bottom row is only reached on the bottom edge.
    const SimplePick picks[] = {{{-0.9f, 1.9f}, 0, 3}, {{0.9f, 1.9f}, 3, 3},
                                {{-0.4f, 1.4f}, 1, 3}, {{0.1f, 0.9f}, 2, 2},
                                {{-0.9f, 0.1f}, 0, 1}, {{-0.9f, -3.0f}, 0, 0}};
    // Each pick starts with a press in the middle, since a drag counts only if it began on the
    // picture. Finger (0.1, 0.9) is 1.1 units from the left edge, so column 2, and 1.1 units below
    // the top, so band 2 and row 4 - 2 = 2. At y 1.9 band 0 would give row 4, which is held to 3.
    for (const SimplePick& pick : picks) {
        Press({0, 1});
        Hold(pick.at);
        EXPECT_EQ(picker.Color, PixelColour(pick.column, pick.row))
            << pick.at.x << ", " << pick.at.y;
        Release(pick.at);
    }
}

TEST_F(SimplePickerTest, APressOffThePictureAndAPictureWithoutPixelsPickNothing) {
    ColorPickerSimple& picker = Simple();
    // Where the press lands decides: moving onto the picture later does not start a pick.
    Press({-2, -3});
    Hold({0, 1});
    EXPECT_EQ(picker.Color, Color::White());
    Release({0, 1});

    // This sprite has no texture behind it, so there is no colour to read and the starting white
    // must survive a press on the square.
    ColorPickerSimple& art = Simple(Art("plain", 4, 4));
    EXPECT_TRUE(art.colours().empty());
    Press({0.1f, 0.9f});
    Hold({0.1f, 0.9f});
    EXPECT_EQ(art.Color, Color::White());
}

// ---- the demonstration --------------------------------------------------------------------

struct HarmonyCase {
    const char* name;
    float hue;
    float complement;
    float triad1;
    float triad2;
};

class Harmony : public SimplePickerTest, public ::testing::WithParamInterface<HarmonyCase> {
protected:
    Example& Demo(ColorPickerSimple& picker) {
        engine::GameObject& root = world.CreateTemplate("Example");
        Example& example = root.AddComponent<Example>();
        example.ColorPicker = &picker;
        for (const char* name : {"Selected", "Complimentary", "Triad1", "Triad2"}) {
            engine::GameObject& swatch = world.CreateTemplate(name, &root.transform());
            swatch.AddComponent<engine::SpriteRenderer>().sprite = Art("swatch", 10, 10);
            swatch.AddComponent<ColorSwatch>();
        }
        world.Adopt(root);
        return example;
    }
    // The name must be one of the four that Demo gives its swatches, because the lookup is
    // dereferenced at once.
    Color Shown(Example& example, const char* name) {
        return example.transform().Find(name)->gameObject().GetComponent<ColorSwatch>()->Color();
    }
};

TEST_P(Harmony, ShowsTheComplementAndTheTriadsOfThePickedColour) {
    const HarmonyCase& c = GetParam();
    ColorPickerSimple& picker = Simple();
    Example& example = Demo(picker);
    Frames(1);
    // Alpha 0.5 separates the two rules: the selected swatch repeats the picked colour whole,
    // while the derived ones come out opaque.
    picker.Color = HSBColor::ToColor({c.hue, 0.8f, 0.6f, 0.5f});
    Frames(1);
    EXPECT_EQ(Shown(example, "Selected"), picker.Color);
    const auto expect = [](float hue) { return HSBColor::ToColor({hue, 0.8f, 0.6f, 1}); };
    const auto near = [](Color x, Color y) {
        return std::fabs(x.r - y.r) < 1e-5f && std::fabs(x.g - y.g) < 1e-5f &&
               std::fabs(x.b - y.b) < 1e-5f && x.a == y.a;
    };
    EXPECT_TRUE(near(Shown(example, "Complimentary"), expect(c.complement)));
    EXPECT_TRUE(near(Shown(example, "Triad1"), expect(c.triad1)));
    EXPECT_TRUE(near(Shown(example, "Triad2"), expect(c.triad2)));
}

// The complement is half a turn away: 0.2 gives 0.7, 0.5 gives 1.0 and 0.9 gives 0.4. The triads
// use steps of 0.33, not exact thirds: the low hue adds 0.33 and 0.66, the middle one subtracts
// and adds 0.33, the high one subtracts 0.33 and 0.66. Each result thus stays within 0..1.
INSTANTIATE_TEST_SUITE_P(Table, Harmony,
                         ::testing::Values(HarmonyCase{"Low", 0.2f, 0.7f, 0.53f, 0.86f},
                                           HarmonyCase{"Middle", 0.5f, 1.0f, 0.17f, 0.83f},
                                           HarmonyCase{"High", 0.9f, 0.4f, 0.57f, 0.24f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterised fixture, so GetParam must not be called here.
TEST_F(Harmony, AnUnchangedColourRewritesNothing) {
    ColorPickerSimple& picker = Simple();
    Example& example = Demo(picker);
    Frames(2);  // the swatch now shows the picker's white
    auto* complement =
        example.transform().Find("Complimentary")->gameObject().GetComponent<ColorSwatch>();
    // A planted mark: if the demonstration worked out its swatches again, the mark would be
    // overwritten.
    complement->Color({0.1f, 0.2f, 0.3f, 1});
    picker.Color.r -= 1e-6f;  // a squared distance of 1e-12: the same colour
    Frames(2);
    EXPECT_EQ(complement->Color(), (Color{0.1f, 0.2f, 0.3f, 1}));
}

// ---- content ------------------------------------------------------------------------------

TEST(ColorPickerRegistry, EveryComponentTypeIsKnownByItsName) {
    engine::ComponentRegistry registry;
    RegisterColorPickerComponents(registry);
    for (const char* type :
         {"ColorPickerAdvanced", "ColorPickerSimple", "ColorSwatch", "Example", "Slider"}) {
        std::shared_ptr<engine::Component> c = registry.Create(type);
        ASSERT_NE(c, nullptr) << type;
        EXPECT_STREQ(c->TypeName(), type);
    }
}

}  // namespace
