#include "colorpicker/ColorPickerRegistry.h"

#include "colorpicker/ColorPickerAdvanced.h"
#include "engine/ComponentRegistry.h"

void RegisterColorPickerComponents(engine::ComponentRegistry& registry) {
    registry.Add<ColorPickerAdvanced>();
}
