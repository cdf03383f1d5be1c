#include "bombs/BS_UiSlider.h"

#include <algorithm>

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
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
        tweens->Kill(gameObject());
        if (content) {
            tweens->Kill(content->gameObject());
        }
    }
    CancelInvoke("SliderLighters");
    const float start = startingPos - ExtraHeight();
    transform().localPosition({0, start, 0});
    // A UI object stands where its anchored position puts it: that is its place here.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {0, start};
    }
    Invoke("SliderLighters", kStartDelay);
}

float BS_UiSlider::ExtraHeight() const {
    const engine::Transform* parent = transform().parent();
    if (!parent || !gameObject().GetComponent<engine::RectTransform>()) {
        return 0;
    }
    // The list rests under the top bar and starts below the screen's bottom, whatever the
    // screen's height: a start given for the reference screen moves down by what a taller
    // one adds.
    const float height = engine::RectTransform::PlacementOf(parent->gameObject()).rect.height;
    return std::max(0.0f, height - engine::WorldSettings::kReferenceScreen.y);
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
