#pragma once

#include <optional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

/// How a body moves. Dynamic: gravity, forces and collisions push it. Kinematic: only its
/// velocity or its transform moves it, and it pushes dynamic bodies aside. Static: it stays
/// where its transform puts it.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

const char* RigidbodyType2DName(RigidbodyType2D type);
std::optional<RigidbodyType2D> RigidbodyType2DFromName(std::string_view name);

template <class E>
struct EnumNames;

/// Lets content name a body type ("Kinematic") rather than number it.
template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr bool kHasNames = true;
    static const char* Name(RigidbodyType2D type) { return RigidbodyType2DName(type); }
    static std::optional<RigidbodyType2D> FromName(std::string_view name) {
        return RigidbodyType2DFromName(name);
    }
};

/// Puts its object under the physics simulation: the colliders on the object move as one
/// body, and the simulation writes the body's place back into the transform every physics
/// step. The designer fields may change at any time; the physics system applies them before
/// its next step, never inside one.
class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// How strongly gravity pulls this body: 0 floats, 2 falls twice as fast.
    float gravityScale = 1;
    /// Kilograms, whatever the size of the colliders.
    float mass = 1;
    /// Off: the body takes no part in the simulation and queries pass through its colliders.
    bool simulated = true;
    /// On: collisions never turn the body.
    bool freezeRotation = false;

    static void Describe(Describer& d);
    void OnEnable() override;
    void OnDisable() override;

    /// Metres per second.
    Vector2 velocity() const;
    void velocity(Vector2 metresPerSecond);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);
    /// Pushes the body's centre of mass with `newtons` during the next physics step.
    void AddForce(Vector2 newtons);

private:
    friend class Physics2D;

    // Hands velocities and forces asked for before the body had its current type to the body.
    // A static body drops them; a body not yet made keeps them for when it is.
    void ApplyMotion();
    bool BodyReady() const { return body_ && appliedType_ == bodyType; }

    b2Body* body_ = nullptr;
    RigidbodyType2D appliedType_ = RigidbodyType2D::Static;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    Vector2 force_;
    bool velocityPending_ = false;
    bool angularVelocityPending_ = false;
};

}  // namespace engine
