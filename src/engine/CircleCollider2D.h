#pragma once

#include "engine/Collider2D.h"

namespace engine {

/// A disc around the object. Stretched unevenly it stays round, sized by the larger scale.
class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    /// In the object's frame, before scaling.
    float radius = 0.5f;

    static void Describe(Describer& d);
    ColliderShape2D Shape() const override;
};

}  // namespace engine
