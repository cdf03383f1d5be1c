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
    /// Names the base in messages about a field that takes any graphic (a button's target).
    static constexpr const char* kTypeName = "Graphic";

    Color color = Color::White();
    bool raycastTarget = true;

    static void Describe(Describer& d);

    /// Where it is drawn; see RectTransform.
    Rect ScreenRect() const;
    /// Its rectangle before scaling, and the scale on the screen (a pop-up growing from
    /// nothing scales everything inside it).
    UiPlacement ScreenPlacement() const;
    /// The alpha it is drawn with: its colour's alpha times its tint's times every canvas
    /// group's alpha above it.
    float EffectiveAlpha() const;
    /// Its colour times its tint, channel by channel: what is drawn, before the groups' alpha.
    Color DrawnColor() const;

    /// What a button's state lays over it (see Button): white, unless a fade says otherwise.
    Color tint() const;
    /// Fades the tint from what it shows now to `target` over `seconds` of real time, so a
    /// button fades alike on a paused screen; 0 or less sets it at once. The fade is worked
    /// out from the clock whenever the tint is asked for, so it needs no step of its own.
    void CrossFadeColor(Color target, float seconds);
    /// The canvas it is drawn on: the nearest one at or above its object, if any.
    Canvas* canvas() const;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}

private:
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    double tintStart_ = 0;
    float tintSeconds_ = 0;
};

}  // namespace engine
