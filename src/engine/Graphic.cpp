#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void Graphic::Describe(Fields& f) {
    Component::Describe(f);
    f.Field("color", color).Field("raycastTarget", raycastTarget);
}

Rect Graphic::ScreenRect() const {
    return RectTransform::ScreenRectOf(gameObject());
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::AlphaAbove(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
