#pragma once

#include "engine/Component.h"

/// Marks where a screen leaves room for the banner; it does nothing by itself.
class BannerAdjustment : public engine::Component {
    ENGINE_COMPONENT(BannerAdjustment)
public:
    bool isUp = false;
    bool isDown = false;

    static void Describe(engine::Describer& d);
};
