/*
 * Replays a slide-in each time its object is enabled. OnEnable clears what an earlier showing left
 * behind, puts the object at its starting height and books SliderLighters, which then tweens the
 * content's height to the target. The two steps are linked by Invoke and a method name, so a
 * pending call can be cancelled by that same name.
 */
#include "bombs/BS_UiSlider.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

// With the slide's 0.7 s, the list comes to rest about one second after it appears.
constexpr float kStartDelay = 0.3f;
constexpr float kSlideSeconds = 0.7f;

}  // namespace

void BS_UiSlider::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("startingPos", &BS_UiSlider::startingPos)
        .Field("targetPosition", &BS_UiSlider::targetPosition)
        .Field("content", &BS_UiSlider::content);
    d.Method("SliderLighters", &BS_UiSlider::SliderLighters);
}

void BS_UiSlider::OnEnable() {
    // A slide left over from the last showing would fight the new one.
    if (auto* tweens = world().System<engine::Tweens>()) {
        // Both objects are cleared because the slide is registered on the content's object, which
        // need not be this one.
        tweens->Kill(gameObject());
        if (content) {
            tweens->Kill(content->gameObject());
        }
    }
    // A list hidden and shown again within 0.3 s still has its first call pending; without this it
    // would slide twice.
    CancelInvoke("SliderLighters");
    transform().localPosition({0, startingPos, 0});
    // A UI object stands where its anchored position puts it: that is its place here.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {0, startingPos};
    }
    Invoke("SliderLighters", kStartDelay);
}

void BS_UiSlider::SliderLighters() {
    auto* tweens = world().System<engine::Tweens>();
    if (!content || !tweens) {
        return;
    }
    engine::Ref<engine::RectTransform> rect = content;
    // Just y is driven, so the horizontal place is left alone.
    tweens->To(
        &content->gameObject(), [rect] { return rect ? rect->anchoredPosition.y : 0.0f; },
        [rect](float y) {
            if (rect) {
                rect->anchoredPosition.y = y;
            }
        },
        targetPosition, kSlideSeconds);
}
