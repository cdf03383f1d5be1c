#include "colorpicker/ColorPickerAdvanced.h"

void ColorPickerAdvanced::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Field("Color", Color);
}
