/*
 * Switches off its own object, another object or an animator. OnEnable starts the timed route, and
 * the three actions are also registered by name in Describe.
 */
#include "menus/offObject.h"

#include "engine/Animator.h"
#include "engine/Describer.h"

void offObject::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("obj", &offObject::obj)
        .Field("IsParticle", &offObject::IsParticle)
        .Field("NotAnim", &offObject::NotAnim)
        .Field("Time", &offObject::Time);
    d.Method("OffMYSelf", &offObject::OffMYSelf);
    d.Method("OffObject", &offObject::OffObject);
    d.Method("StopAnim", &offObject::StopAnim);
}

// Runs at each enabling, so an effect that is shown again gets a new wait.
void offObject::OnEnable() {
    if (!NotAnim) {
        Invoke("OffMYSelf", Time);
    }
}

void offObject::OffMYSelf() {
    gameObject().SetActive(false);
}

void offObject::OffObject() {
    if (obj) {
        obj->SetActive(false);
    }
}

void offObject::StopAnim() {
    // Only the animator is disabled; the object itself stays active.
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->enabled(false);
    }
}
