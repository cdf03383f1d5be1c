/*
 * Enables the animator of the chosen panel from OnEnable; an unset panel or missing animator is
 * skipped.
 */
#include "menus/OnAnim.h"

#include "engine/Animator.h"
#include "engine/Describer.h"

void OnAnim::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("panel", &OnAnim::panel);
}

void OnAnim::OnEnable() {
    if (!panel) {
        return;
    }
    if (auto* animator = panel->GetComponent<engine::Animator>()) {
        animator->enabled(true);
    }
}
