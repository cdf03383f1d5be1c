/*
 * Shared ground for the physics tests: short names for the engine types, constants for step and
 * gravity, comparison helpers, and a fixture that owns a world with physics installed. Expected
 * falls come from DiscreteFall and frames from Frames, and both use kStep, so predictions and
 * simulation stay in step.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace physicstest {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;
using engine::World;

constexpr float kStep = 0.02f;
constexpr RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;
constexpr RigidbodyType2D kStatic = RigidbodyType2D::Static;
constexpr float kG = 9.81f;

/// How far a body falls from rest in `steps` physics steps of Box2D's integrator, which
/// updates the velocity before the position: g h^2 n (n + 1) / 2.
inline float DiscreteFall(int steps, float gravityScale = 1) {
    // Example: 50 steps give 9.81 * 0.0004 * 2550 / 2 = 5.003 m. The product is formed as int, so
    // steps must stay below 46341.
    return gravityScale * kG * kStep * kStep * static_cast<float>(steps * (steps + 1)) / 2;
}

// Tests each axis on its own, so the accepted area is a square, edges included. A NaN fails the
// comparison and so counts as not near.
inline testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance << " of ("
           << expected.x << ", " << expected.y << ")";
}

// A null collider gives an empty name, which lets a table of expected names also describe a miss.
inline std::string NameOf(const Collider2D* collider) {
    return collider ? collider->gameObject().name() : "";
}

inline void Frames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Step(kStep);
    }
}

/// A world with physics and helpers to place colliders in it.
class Physics2DTest : public ::testing::Test {
protected:
    World world;
    // Has to stay below world: members are initialised in order of declaration, and this one needs
    // the finished world.
    Physics2D& physics = engine::InstallPhysics(world);

    // The object belongs to the world; the reference is good only until it is destroyed.
    GameObject& Box(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
        GameObject& object = world.CreateObject(name);
        object.transform().position(at);
        object.AddComponent<BoxCollider2D>().size = size;
        return object;
    }
    GameObject& Circle(const std::string& name, Vector2 at, float radius = 0.5f) {
        GameObject& object = world.CreateObject(name);
        object.transform().position(at);
        object.AddComponent<CircleCollider2D>().radius = radius;
        return object;
    }
    Vector2 At(const GameObject& object) const { return object.transform().position().XY(); }
};

}  // namespace physicstest
