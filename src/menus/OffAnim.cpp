/*
 * Disables the animator on its own object when OffAnimation is called by name; without an animator
 * it does nothing.
 */
#include "menus/OffAnim.h"

#include "engine/Animator.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"

void OffAnim::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("OffAnimation", &OffAnim::OffAnimation);
}

void OffAnim::OffAnimation() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->enabled(false);
    }
}
