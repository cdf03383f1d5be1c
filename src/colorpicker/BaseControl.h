#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

/// A control drawn with sprites in the world and hit-tested by 2D rays rather than through the
/// UI: ControlManager selects it when a press lands on its collider, submits it when the press
/// is released over it and resets it when the press ends.
class BaseControl : public engine::Component {
public:
    static constexpr const char* kTypeName = "BaseControl";

    virtual void Select(engine::Vector2 pressPosition);
    virtual void Reset();
    virtual void Submit() = 0;
    virtual void Refresh() = 0;

    bool IsPressed() const { return Pressed; }
    engine::Vector2 pressPosition() const { return PressPosition; }

protected:
    /// Held by the current press.
    bool Pressed = false;
    /// The world point where the press began.
    engine::Vector2 PressPosition;
    /// The control's world position, taken by the control itself.
    engine::Vector2 Offset;
};
