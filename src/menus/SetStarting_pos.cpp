/*
 * Moves the object to the origin as it is disabled, not when it next appears.
 */
#include "menus/SetStarting_pos.h"

#include "engine/Transform.h"

void SetStarting_pos::OnDisable() {
    transform().position({0, 0, 0});
}
