#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"

/// The colour chosen for the saber, the taser and trimmer effects and the screen flash. Only
/// the chosen colour is here; the hue, saturation and brightness picker around it comes later.
class ColorPickerAdvanced : public engine::Component {
    ENGINE_COMPONENT(ColorPickerAdvanced)
public:
    engine::Color Color;

    void Describe(engine::Fields& f) override;
};
