/*
 * Registers the five colour picker component types with the component registry its caller passes
 * in; a type missing from this list is not added by the call.
 */
#include "colorpicker/ColorPickerRegistry.h"

#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/ColorPickerSimple.h"
#include "colorpicker/ColorSwatch.h"
#include "colorpicker/Example.h"
#include "colorpicker/Slider.h"
#include "engine/ComponentRegistry.h"

void RegisterColorPickerComponents(engine::ComponentRegistry& registry) {
    registry.Add<ColorPickerAdvanced>();
    registry.Add<ColorPickerSimple>();
    registry.Add<ColorSwatch>();
    registry.Add<Example>();
    registry.Add<Slider>();
}
