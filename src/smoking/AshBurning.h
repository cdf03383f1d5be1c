#pragma once

#include "smoking/SS_AshBurning.h"

/// An ember that behaves as the smoking items' own; nothing in the game drives its glow, so it
/// rests at its starting colour unless a designer sets `allowBurn`.
class AshBurning : public SS_AshBurning {
    ENGINE_COMPONENT(AshBurning)
};
