#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/RectTransform.h"

/// Slides a list in each time it shows: it starts at `startingPos` and moves up or down to
/// `targetPosition` over 0.7 s, 0.3 s after it appeared. It sits on the list it moves. Both
/// are anchored positions on the reference screen; on a taller one the start lies lower by
/// the height it adds, so the list still comes up from below the screen.
class BS_UiSlider : public engine::Component {
    ENGINE_COMPONENT(BS_UiSlider)
public:
    float startingPos = 0;
    float targetPosition = 0;
    engine::Ref<engine::RectTransform> content;

    static void Describe(engine::Describer& d);
    void OnEnable() override;

    void SliderLighters();

private:
    /// How much taller than the reference screen the list's parent is, in UI units.
    float ExtraHeight() const;
};
