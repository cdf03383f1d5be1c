/*
 * Spreads one picked colour over four swatches. Start finds the swatches by child name, and Update
 * compares the picker's colour with the tint of Selected, which doubles as the memory of what was
 * last shown. On a change it rotates the hue for the other three and keeps saturation and
 * brightness.
 */
#include "colorpicker/Example.h"

#include "colorpicker/HSBColor.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

// Below this squared distance two colours count as the same, so a still picker costs nothing.
constexpr float kSameColour = 9.9999994e-11f;

ColorSwatch* Swatch(engine::Transform& root, const char* name) {
    engine::Transform* found = root.Find(name);
    return found ? found->gameObject().GetComponent<ColorSwatch>() : nullptr;
}

float SquaredDistance(engine::Color x, engine::Color y) {
    const float r = x.r - y.r;
    const float g = x.g - y.g;
    const float b = x.b - y.b;
    const float a = x.a - y.a;
    return r * r + g * g + b * b + a * a;
}

void Show(engine::Ref<ColorSwatch>& swatch, engine::Color color) {
    if (swatch) {
        swatch->Color(color);
    }
}

}  // namespace

void Example::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("ColorPicker", &Example::ColorPicker);
}

void Example::Start() {
    Selected = Swatch(transform(), "Selected");
    Complimentary = Swatch(transform(), "Complimentary");
    Triad1 = Swatch(transform(), "Triad1");
    Triad2 = Swatch(transform(), "Triad2");
}

void Example::Update() {
    if (!ColorPicker || !Selected) {
        return;
    }
    const engine::Color picked = ColorPicker->Color;
    if (SquaredDistance(Selected->Color(), picked) < kSameColour) {
        return;
    }
    Selected->Color(picked);
    const HSBColor hsb = HSBColor::FromColor(picked);
    const float h = hsb.h;
    // The derived colours are opaque, while Selected keeps the picked alpha.
    const auto shown = [&](float hue) { return HSBColor::ToColor(HSBColor(hue, hsb.s, hsb.b, 1)); };
    // Each shift goes up or down so that the hue stays in 0..1: a hue of 0.8 gives 0.3 here, 0.47
    // for Triad1 and 0.14 for Triad2.
    Show(Complimentary, shown(h <= 0.5f ? h + 0.5f : h - 0.5f));
    Show(Triad1, shown(h <= 0.33f ? h + 0.33f : h - 0.33f));
    float third = h - 0.66f;
    if (h <= 0.33f) {
        third = h + 0.66f;
    } else if (h <= 0.66f) {
        third = h + 0.33f;
    }
    Show(Triad2, shown(third));
}
