#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class b2Fixture;

namespace engine {

class Rigidbody2D;

/// The outline a collider hands to the physics system: in its object's own frame (before the
/// object's rotation, after its scale), so the body can turn it with the object.
struct ColliderShape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 center;
    /// Half the width and height of a box.
    Vector2 halfSize;
    /// The radius of a circle.
    float radius = 0;

    bool operator==(const ColliderShape2D&) const = default;
};

/// The base of the 2D colliders. A collider gives its object a place in the physics world:
/// presses, point queries and rays meet it, and other bodies bump into it unless it is a
/// trigger. Its object's Rigidbody2D decides how it moves; without one it stays where its
/// transform puts it.
class Collider2D : public Component {
public:
    static constexpr const char* kTypeName = "Collider2D";

    /// A trigger is met by presses and queries but lets bodies pass through.
    bool isTrigger = false;
    /// The touch area of a control drawn in the world rather than on a canvas (a slider's
    /// track, a colour square): the pointer over it is over UI (Input::IsPointerOverUI), so
    /// what plays in the scene leaves a press on it alone.
    bool isControl = false;
    /// Where the shape sits in the object's frame, before scaling.
    Vector2 offset;

    static void Describe(Describer& d);
    void OnEnable() override;
    void OnDisable() override;

    /// The outline at the object's current scale.
    virtual ColliderShape2D Shape() const = 0;

    /// The enabled rigidbody on this collider's object, or nullptr when it has none.
    Rigidbody2D* attachedRigidbody() const;

private:
    friend class Physics2D;

    // What the physics system last built for this collider; it rebuilds when these differ
    // from the designer fields, so a size or scale changed at run time is picked up.
    b2Fixture* fixture_ = nullptr;
    ColliderShape2D builtShape_;
    bool builtTrigger_ = false;
    bool built_ = false;
};

}  // namespace engine
