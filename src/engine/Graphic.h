#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Canvas;
struct UiPlacement;

/// Something a canvas draws: an image or a text. The pointer finds the top-most one under it
/// whose raycastTarget is on.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Describe(Describer& d);

    /// Where it is drawn; see RectTransform.
    Rect ScreenRect() const;
    /// Its rectangle before scaling, and the scale on the screen (a pop-up growing from
    /// nothing scales everything inside it).
    UiPlacement ScreenPlacement() const;
    /// The alpha it is drawn with: its colour's alpha times every canvas group's alpha above it.
    float EffectiveAlpha() const;
    /// The canvas it is drawn on: the nearest one at or above its object, if any.
    Canvas* canvas() const;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}
};

}  // namespace engine
