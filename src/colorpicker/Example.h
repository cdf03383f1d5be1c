#pragma once

#include "colorpicker/ColorPickerSimple.h"
#include "colorpicker/ColorSwatch.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Ref.h"

/// Shows off a simple picker: the picked colour, its complement and its two triad colours, on
/// the child swatches "Selected", "Complimentary", "Triad1" and "Triad2".
class Example : public engine::Component {
    ENGINE_COMPONENT(Example)
public:
    engine::Ref<ColorPickerSimple> ColorPicker;

    static void Describe(engine::Describer& d);
    void Start() override;
    void Update() override;

private:
    engine::Ref<ColorSwatch> Selected;
    engine::Ref<ColorSwatch> Complimentary;
    engine::Ref<ColorSwatch> Triad1;
    engine::Ref<ColorSwatch> Triad2;
};
