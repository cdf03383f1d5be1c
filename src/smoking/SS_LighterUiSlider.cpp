/*
 * Replays a slide-in on each enable: OnEnable puts the list and its content back at their starting
 * places, then SliderLighters, called by its registered name after the delay, tweens the content's
 * anchored y to kRestY.
 */
#include "smoking/SS_LighterUiSlider.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"

void SS_LighterUiSlider::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("content", &SS_LighterUiSlider::content);
    d.Method("SliderLighters", &SS_LighterUiSlider::SliderLighters);
}

void SS_LighterUiSlider::OnEnable() {
    transform().localPosition({0, 815, 0});
    if (engine::RectTransform* rect = content.Get()) {
        // Recorded once only, since a later showing would find the content where the last slide
        // left it.
        if (!startKnown_) {
            startKnown_ = true;
            startY_ = rect->anchoredPosition.y;
        }
        rect->anchoredPosition.y = startY_;
    }
    Invoke("SliderLighters", kDelay);
}

void SS_LighterUiSlider::SliderLighters() {
    engine::RectTransform* rect = content.Get();
    engine::Tweens* tweens = world().System<engine::Tweens>();
    if (!rect || !tweens) {
        return;
    }
    // The tween outlives this call, so its callbacks hold a Ref and test it before each use.
    engine::Ref<engine::RectTransform> target = rect;
    tweens->To(
        engine::Ref<engine::GameObject>(&rect->gameObject()),
        [target]() { return target ? target->anchoredPosition.y : 0.0f; },
        [target](float y) {
            if (target) {
                target->anchoredPosition.y = y;
            }
        },
        kRestY, kSeconds);
}
