#pragma once

#include "engine/Component.h"

/// A designer binding's way to turn a gun's muzzle flash off: Flashofferfun finds the
/// MuzzleHandler on its object or the nearest parent that has one and calls its OffFlash.
class Flashoffer : public engine::Component {
    ENGINE_COMPONENT(Flashoffer)
public:
    static void Describe(engine::Describer& d);
    void Flashofferfun();
};
