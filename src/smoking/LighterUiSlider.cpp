#include "smoking/LighterUiSlider.h"

// Everything it has it shares with SS_LighterUiSlider, its listing included.
