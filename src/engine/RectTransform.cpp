#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

/// An object's rectangle before its own scale, in the coordinates its parent lays children
/// out in, and the map from its own layout coordinates to the screen. Scales about pivots are
/// the only thing between the two, so the map is a per-axis scale and an offset.
struct Placement {
    Rect rect;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};

    Vector2 ToScreen(Vector2 p) const {
        return {offset.x + scale.x * p.x, offset.y + scale.y * p.y};
    }
};

Rect LayOut(const RectTransform& r, const Rect& parent) {
    const Vector2 anchorLow{parent.x + r.anchorMin.x * parent.width,
                            parent.y + r.anchorMin.y * parent.height};
    const Vector2 anchorHigh{parent.x + r.anchorMax.x * parent.width,
                             parent.y + r.anchorMax.y * parent.height};
    const Vector2 size{anchorHigh.x - anchorLow.x + r.sizeDelta.x,
                       anchorHigh.y - anchorLow.y + r.sizeDelta.y};
    const Vector2 pivotAt{
        Mathf::LerpUnclamped(anchorLow.x, anchorHigh.x, r.pivot.x) + r.anchoredPosition.x,
        Mathf::LerpUnclamped(anchorLow.y, anchorHigh.y, r.pivot.y) + r.anchoredPosition.y};
    return {pivotAt.x - size.x * r.pivot.x, pivotAt.y - size.y * r.pivot.y, size.x, size.y};
}

Placement Place(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (object.GetComponent<Canvas>()) {
        const Vector2 screen = object.world().screenSize();
        return {Rect{0, 0, screen.x, screen.y}};
    }
    Placement outer;
    if (parent) {
        outer = Place(parent->gameObject());
    } else {
        const Vector2 screen = object.world().screenSize();
        outer.rect = {0, 0, screen.x, screen.y};
    }
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        return outer;
    }
    Placement own;
    own.rect = LayOut(*rect, outer.rect);
    const Vector3 scale = object.transform().localScale();
    const Vector2 pivotAt{own.rect.x + own.rect.width * rect->pivot.x,
                          own.rect.y + own.rect.height * rect->pivot.y};
    // p -> outer(pivot + (p - pivot) * scale)
    own.scale = {outer.scale.x * scale.x, outer.scale.y * scale.y};
    own.offset = {outer.offset.x + outer.scale.x * pivotAt.x * (1 - scale.x),
                  outer.offset.y + outer.scale.y * pivotAt.y * (1 - scale.y)};
    return own;
}

}  // namespace

void RectTransform::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot);
    d.Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(gameObject());
}

Rect RectTransform::ScreenRectOf(const GameObject& object) {
    const Placement p = Place(object);
    const Vector2 a = p.ToScreen(p.rect.min());
    const Vector2 b = p.ToScreen(p.rect.max());
    // A negative scale mirrors the rectangle; it still covers the same span.
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

}  // namespace engine
