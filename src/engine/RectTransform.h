#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class GameObject;
class RectTransform;

/// Where an object lays its children out, before its own scale, and the map from those layout
/// coordinates to the screen. Scales about pivots are the only thing between the two, so the
/// map is a per-axis scale and an offset.
struct UiPlacement {
    Rect rect;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};

    /// The whole screen, as a canvas lays out its children: the reference screen's width and
    /// more height on a taller screen, its height and more width on a wider one, scaled onto
    /// the screen.
    static UiPlacement Screen(Vector2 size);
    /// Screen pixels per UI unit on a screen of `size`.
    static float CanvasScale(Vector2 size);
    /// An object with a RectTransform, laid out inside its parent's placement and scaled by its
    /// transform about its pivot.
    static UiPlacement Inside(const UiPlacement& outer, const RectTransform& rect,
                              Vector3 localScale);
    /// The rectangle on the screen; a mirroring scale still covers the same span.
    Rect ScreenRect() const;
};

/// The rectangle of a UI object, laid out inside its parent's rectangle (the screen for an
/// object right under a canvas).
///
/// The anchors are fractions of the parent's rectangle. With anchorMin == anchorMax the
/// rectangle has the size sizeDelta and its pivot sits at the anchor point plus
/// anchoredPosition; with anchors apart, its size is the span between them plus sizeDelta,
/// and anchoredPosition moves the pivot from its place inside that span.
///
/// The object's transform scale (x, y) scales the rectangle about its pivot, and with it all
/// the children: a pop-up that grows from nothing has a hit area that grows with it. Rotation
/// and position of the transform play no part in UI layout.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    static void Describe(Describer& d);

    /// Where the rectangle lies on the screen, scales included.
    Rect ScreenRect() const;

    /// The screen rectangle of any object: a canvas covers the screen, an object with a
    /// RectTransform is laid out as above, and any other object takes its parent's rectangle.
    static Rect ScreenRectOf(const GameObject& object);
    /// The same object's rectangle as laid out, before the scales above it and its own, with
    /// the map that scales it onto the screen.
    static UiPlacement PlacementOf(const GameObject& object);
    /// The placement the object would have on a screen of `size`, for a layout that keeps
    /// what it was designed as on the reference screen.
    static UiPlacement PlacementOn(const GameObject& object, Vector2 size);
};

}  // namespace engine
