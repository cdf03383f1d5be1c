/*
 * Works out how a graphic looks each time it is asked, keeping only the ends, start time and
 * length of the last fade. The tint read from the clock multiplies the colour, and the canvas
 * groups' alpha then multiplies that alpha.
 */
#include "engine/Graphic.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void Graphic::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Rect Graphic::ScreenRect() const {
    return RectTransform::ScreenRectOf(gameObject());
}

UiPlacement Graphic::ScreenPlacement() const {
    return RectTransform::PlacementOf(gameObject());
}

float Graphic::EffectiveAlpha() const {
    return DrawnColor().a * CanvasGroup::AlphaAbove(gameObject());
}

Color Graphic::DrawnColor() const {
    const Color t = tint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

Color Graphic::tint() const {
    // With no length there is nothing to divide by below, so the target shows at once.
    if (tintSeconds_ <= 0) {
        return tintTo_;
    }
    const double elapsed = Time().realtimeSinceStartup() - tintStart_;
    // The same tolerance as the waits: a fade of 0.1 s is over after six frames of 1/60 s.
    if (elapsed >= tintSeconds_ - Clock::kTimeEpsilon) {
        return tintTo_;
    }
    // Only the lower end needs a clamp, as the return above has taken finished fades.
    const float f = static_cast<float>(std::max(0.0, elapsed / tintSeconds_));
    return {Mathf::LerpUnclamped(tintFrom_.r, tintTo_.r, f),
            Mathf::LerpUnclamped(tintFrom_.g, tintTo_.g, f),
            Mathf::LerpUnclamped(tintFrom_.b, tintTo_.b, f),
            Mathf::LerpUnclamped(tintFrom_.a, tintTo_.a, f)};
}

void Graphic::CrossFadeColor(Color target, float seconds) {
    // Must come before the other fields change, since tint() reads them: a fade from alpha 1 to 0
    // interrupted halfway continues from 0.5.
    tintFrom_ = tint();
    tintTo_ = target;
    tintStart_ = Time().realtimeSinceStartup();
    tintSeconds_ = seconds > 0 ? seconds : 0;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
