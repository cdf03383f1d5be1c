#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Image.h"
#include "engine/Tween.h"

/// The filling of a menu loading screen's bar: each time the screen shows, the bar runs from
/// empty to full in `duration` seconds, evenly.
class LoadingBarFill : public engine::Component {
    ENGINE_COMPONENT(LoadingBarFill)
public:
    engine::Ref<engine::Image> bar;
    float duration = 2.9f;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween _filling;
};
