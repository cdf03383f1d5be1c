/*
 * Keeps a component's motion in step with its Box2D body. Velocities and forces are first stored
 * in the component, and ApplyMotion() hands them over when BodyReady() allows it, so they can be
 * set before then. Reads return the stored velocity while it is still pending or there is no body,
 * and the body's own otherwise.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

namespace engine {

const char* RigidbodyType2DName(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return "Dynamic";
        case RigidbodyType2D::Kinematic:
            return "Kinematic";
        case RigidbodyType2D::Static:
            return "Static";
    }
    return "?";
}

// Compares with the names RigidbodyType2DName gives, case included, so "static" finds nothing. A
// new type must be added to this list as well as to the switch.
std::optional<RigidbodyType2D> RigidbodyType2DFromName(std::string_view name) {
    for (RigidbodyType2D type :
         {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        if (name == RigidbodyType2DName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

void Rigidbody2D::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

void Rigidbody2D::OnEnable() {
    if (Physics2D* physics = world().System<Physics2D>()) {
        physics->RigidbodyEnabled(*this);
    } else {
        world().log().Warning("Rigidbody2D of " + gameObject().Path() +
                              " has no physics to live in");
    }
}

void Rigidbody2D::OnDisable() {
    if (Physics2D* physics = world().System<Physics2D>()) {
        physics->RigidbodyDisabled(*this);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (velocityPending_ || !body_) {
        return velocity_;
    }
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::velocity(Vector2 metresPerSecond) {
    velocity_ = metresPerSecond;
    velocityPending_ = true;
    ApplyMotion();
}

float Rigidbody2D::angularVelocity() const {
    if (angularVelocityPending_ || !body_) {
        return angularVelocity_;
    }
    // Box2D works in radians per second, so about 3.14 there reads as 180 here.
    return body_->GetAngularVelocity() / Mathf::kDeg2Rad;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    angularVelocityPending_ = true;
    ApplyMotion();
}

void Rigidbody2D::AddForce(Vector2 newtons) {
    // Forces add up while they wait: (1, 0) and then (0, 2) reach the body as (1, 2).
    force_ = force_ + newtons;
    ApplyMotion();
}

void Rigidbody2D::ApplyMotion() {
    if (!BodyReady()) {
        return;
    }
    if (velocityPending_) {
        body_->SetLinearVelocity({velocity_.x, velocity_.y});
        velocityPending_ = false;
    }
    if (angularVelocityPending_) {
        // Box2D would still spin a body with frozen rotation at a velocity it was handed.
        body_->SetAngularVelocity(freezeRotation ? 0 : angularVelocity_ * Mathf::kDeg2Rad);
        // With rotation frozen the requested spin is dropped, not kept for later: after setting 90
        // the getter reads the body's 0.
        angularVelocityPending_ = false;
    }
    // A zero sum is skipped, since applying it would still wake a sleeping body. Clearing the sum
    // afterwards stops the next call from applying it twice.
    if (force_ != Vector2{}) {
        // Box2D keeps the force until the end of its next step.
        body_->ApplyForceToCenter({force_.x, force_.y}, true);
        force_ = {};
    }
}

}  // namespace engine
