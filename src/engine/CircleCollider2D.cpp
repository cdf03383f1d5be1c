/*
 * Describes a circle for the physics system from the designer's radius and offset and the object's
 * current scale.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Describer.h"
#include "engine/GameObject.h"

namespace engine {

void CircleCollider2D::Describe(Describer& d) {
    Collider2D::Describe(d);
    d.Field("radius", &CircleCollider2D::radius);
}

ColliderShape2D CircleCollider2D::Shape() const {
    const Vector3 scale = transform().lossyScale();
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = {offset.x * scale.x, offset.y * scale.y};
    // Absolute values keep the radius positive under mirroring: radius 0.5 at scale (2, -3) gives
    // 1.5.
    shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

}  // namespace engine
