#include "menus/offObject.h"

#include "engine/Animator.h"

void offObject::Describe(engine::Fields& f) {
    Component::Describe(f);
    f.Field("obj", obj)
        .Field("IsParticle", IsParticle)
        .Field("NotAnim", NotAnim)
        .Field("Time", Time);
    f.Method("OffMYSelf", this, &offObject::OffMYSelf);
    f.Method("OffObject", this, &offObject::OffObject);
    f.Method("StopAnim", this, &offObject::StopAnim);
}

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
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->enabled(false);
    }
}
