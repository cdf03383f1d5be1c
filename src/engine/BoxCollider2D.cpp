#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/Describer.h"
#include "engine/GameObject.h"

namespace engine {

void BoxCollider2D::Describe(Describer& d) {
    Collider2D::Describe(d);
    d.Field("size", &BoxCollider2D::size);
}

ColliderShape2D BoxCollider2D::Shape() const {
    const Vector3 scale = transform().lossyScale();
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Box;
    // A mirrored object mirrors where the box sits, but a box has no inside-out.
    shape.center = {offset.x * scale.x, offset.y * scale.y};
    shape.halfSize = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
    return shape;
}

}  // namespace engine
