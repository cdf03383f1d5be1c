/*
 * Finds where a UI object lies by walking up its parents to the nearest canvas, then laying out
 * each rectangle inside the one above on the way back down. Rectangles stay in unscaled canvas
 * units, while the scales travel beside them as a per-axis map that ScreenRect() applies at the
 * end. Nothing is kept between calls, so each query repeats the walk and sees the current field
 * values.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

Rect LayOut(const RectTransform& r, const Rect& parent) {
    const Vector2 anchorLow{parent.x + r.anchorMin.x * parent.width,
                            parent.y + r.anchorMin.y * parent.height};
    const Vector2 anchorHigh{parent.x + r.anchorMax.x * parent.width,
                             parent.y + r.anchorMax.y * parent.height};
    const Vector2 size{anchorHigh.x - anchorLow.x + r.sizeDelta.x,
                       anchorHigh.y - anchorLow.y + r.sizeDelta.y};
    // The pivot starts at its own fraction of the anchor span. In a parent 200 wide at x 0, with
    // anchors 0 and 1, pivot 0.5 and sizeDelta.x -20, it sits at 100, the width is 180 and the
    // left edge is 100 - 90 = 10.
    const Vector2 pivotAt{
        Mathf::LerpUnclamped(anchorLow.x, anchorHigh.x, r.pivot.x) + r.anchoredPosition.x,
        Mathf::LerpUnclamped(anchorLow.y, anchorHigh.y, r.pivot.y) + r.anchoredPosition.y};
    return {pivotAt.x - size.x * r.pivot.x, pivotAt.y - size.y * r.pivot.y, size.x, size.y};
}

UiPlacement Place(const GameObject& object, Vector2 screen) {
    const Transform* parent = object.transform().parent();
    // A canvas ends the walk even when nested: its own RectTransform and scale, and everything
    // above it, play no part.
    if (object.GetComponent<Canvas>()) {
        return UiPlacement::Screen(screen);
    }
    const UiPlacement outer =
        parent ? Place(parent->gameObject(), screen) : UiPlacement::Screen(screen);
    const auto* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform passes its parent's placement on unchanged, so its own
    // scale has no effect on its children.
    return rect ? UiPlacement::Inside(outer, *rect, object.transform().localScale()) : outer;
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
    return Place(object, object.world().screenSize()).ScreenRect();
}

UiPlacement RectTransform::PlacementOf(const GameObject& object) {
    return Place(object, object.world().screenSize());
}

UiPlacement RectTransform::PlacementOn(const GameObject& object, Vector2 screen) {
    return Place(object, screen);
}

float UiPlacement::CanvasScale(Vector2 size) {
    const Vector2 reference = WorldSettings::kReferenceScreen;
    // A screen without area gets scale 1, which keeps Screen() from dividing by zero.
    if (size.x <= 0 || size.y <= 0) {
        return 1;
    }
    // By the width on a phone taller than the reference, by the height on a wider screen (a
    // tablet): the canvas is never smaller than the reference in either direction, so a screen
    // laid out for the reference always fits.
    return std::min(size.x / reference.x, size.y / reference.y);
}

UiPlacement UiPlacement::Screen(Vector2 size) {
    const float scale = CanvasScale(size);
    if (scale == 1 && size.x == WorldSettings::kReferenceScreen.x) {
        return {Rect{0, 0, size.x, size.y}};
    }
    // Were the reference 100 by 200, a 200 by 500 screen would give scale min(2, 2.5) = 2 and a
    // canvas of 100 by 250 units.
    return {Rect{0, 0, size.x / scale, size.y / scale}, {0, 0}, {scale, scale}};
}

UiPlacement UiPlacement::Inside(const UiPlacement& outer, const RectTransform& rect,
                                Vector3 scale) {
    UiPlacement own;
    own.rect = LayOut(rect, outer.rect);
    const Vector2 pivotAt{own.rect.x + own.rect.width * rect.pivot.x,
                          own.rect.y + own.rect.height * rect.pivot.y};
    // p -> outer(pivot + (p - pivot) * scale)
    own.scale = {outer.scale.x * scale.x, outer.scale.y * scale.y};
    // Keeps the pivot in place: with an identity outer map, pivot 100 and scale 0.5, the offset is
    // 50, so 100 maps to 50 + 0.5 * 100 = 100 and 0 maps to 50.
    own.offset = {outer.offset.x + outer.scale.x * pivotAt.x * (1 - scale.x),
                  outer.offset.y + outer.scale.y * pivotAt.y * (1 - scale.y)};
    return own;
}

Rect UiPlacement::ScreenRect() const {
    const Vector2 a{offset.x + scale.x * rect.x, offset.y + scale.y * rect.y};
    const Vector2 b{offset.x + scale.x * (rect.x + rect.width),
                    offset.y + scale.y * (rect.y + rect.height)};
    // A negative scale mirrors the rectangle; it still covers the same span.
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

}  // namespace engine
