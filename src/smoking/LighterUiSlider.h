#pragma once

#include "smoking/SS_LighterUiSlider.h"

/// The same slide-in as SS_LighterUiSlider, under the name older screens use.
class LighterUiSlider : public SS_LighterUiSlider {
    ENGINE_COMPONENT(LighterUiSlider)
};
