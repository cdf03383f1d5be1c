#pragma once

#include "engine/Collider2D.h"

namespace engine {

/// A rectangle around the object, turned with it and stretched by its scale.
class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    /// Width and height in the object's frame, before scaling.
    Vector2 size{1, 1};

    static void Describe(Describer& d);
    ColliderShape2D Shape() const override;
};

}  // namespace engine
