#include "menus/OffAnim.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void OffAnim::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Method("OffAnimation", this, &OffAnim::OffAnimation);
}

void OffAnim::OffAnimation() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->enabled(false);
    }
}
