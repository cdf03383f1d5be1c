#include "menus/OnAnim.h"

#include "engine/Animator.h"

void OnAnim::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Field("panel", panel);
}

void OnAnim::OnEnable() {
    if (!panel) {
        return;
    }
    if (auto* animator = panel->GetComponent<engine::Animator>()) {
        animator->enabled(true);
    }
}
