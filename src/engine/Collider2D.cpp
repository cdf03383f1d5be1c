/*
 * Ties a collider's place in the world's physics system to its lifecycle: enabling it announces it
 * to Physics2D and disabling it withdraws it.
 */
#include "engine/Collider2D.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {

void Collider2D::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("isTrigger", &Collider2D::isTrigger)
        .Field("isControl", &Collider2D::isControl)
        .Field("offset", &Collider2D::offset);
}

void Collider2D::OnEnable() {
    // A world may run without physics; the collider then stays enabled but is only reported in the
    // log.
    if (Physics2D* physics = world().System<Physics2D>()) {
        physics->ColliderEnabled(*this);
    } else {
        world().log().Warning(std::string(TypeName()) + " of " + gameObject().Path() +
                              " has no physics to live in");
    }
}

void Collider2D::OnDisable() {
    if (Physics2D* physics = world().System<Physics2D>()) {
        physics->ColliderDisabled(*this);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
    // A disabled or inactive body counts as none.
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

}  // namespace engine
