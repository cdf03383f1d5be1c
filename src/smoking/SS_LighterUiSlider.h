#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/RectTransform.h"

/// Slides a list of the smoking module into view each time it is shown: half a second after
/// it appears, `content` glides down to its place over 0.9 s.
class SS_LighterUiSlider : public engine::Component {
    ENGINE_COMPONENT(SS_LighterUiSlider)
public:
    static constexpr float kDelay = 0.5f;
    static constexpr float kSeconds = 0.9f;
    /// Where `content` comes to rest: its anchored y.
    static constexpr float kRestY = 160;

    engine::Ref<engine::RectTransform> content;

    static void Describe(engine::Describer& d);
    void OnEnable() override;

    void SliderLighters();

private:
    // Where `content` starts, taken the first time the list is shown, so that every showing
    // slides it in again.
    bool startKnown_ = false;
    float startY_ = 0;
};
