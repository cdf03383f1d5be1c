/*
 * Answers where and how strongly a graphic is drawn by asking the rectangle, canvas group and
 * canvas code about its object on every call, keeping no result here.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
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
    // A colour alpha of 0.5 under groups multiplying to 0.5 gives 0.25.
    return color.a * CanvasGroup::AlphaAbove(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
