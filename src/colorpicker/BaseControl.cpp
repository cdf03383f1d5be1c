/*
 * Remembers that a press holds the control and where it began, until Reset.
 */
#include "colorpicker/BaseControl.h"

void BaseControl::Select(engine::Vector2 pressPosition) {
    Pressed = true;
    PressPosition = pressPosition;
}

void BaseControl::Reset() {
    Pressed = false;
    PressPosition = {0, 0};
}
