#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/WorldSystem.h"

class b2World;

namespace engine {

class Collider2D;
class Component;
class ComponentRegistry;
class GameObject;
class Rigidbody2D;
class World;

/// What a ray met: the collider, the world point where the ray entered it, and how far along
/// the ray that was. Reads false when the ray met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D physics of one world, on Box2D, and the press-and-drag dispatch that rides on it.
///
/// Each object with an enabled collider or rigidbody is one Box2D body; its colliders are the
/// body's shapes. A body exists exactly while one of them is enabled and active, so queries
/// never meet a deactivated or destroyed object.
///
/// Every physics step, in this order:
///   1. transforms moved by game code (and every static or kinematic body's) go into Box2D,
///      with changed shapes, body types and settings: all outside the Box2D step, which
///      forbids changing a body's type inside it;
///   2. Box2D steps with kVelocityIterations and kPositionIterations;
///   3. bodies that moved write their place and rotation back into their transforms.
/// Queries first do 1, so they see the scene as game code left it.
///
/// When several colliders overlap, the top-most is the one whose object was created last (and
/// on one object, the one added last).
class Physics2D : public WorldSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Metres per second squared; (0, -9.81) to begin with.
    Vector2 gravity() const;
    void gravity(Vector2 metresPerSecondSquared);

    // ---- queries ----
    /// The top-most collider containing the world point, or nullptr. Triggers count.
    Collider2D* OverlapPoint(Vector2 point);
    /// Every collider containing the world point, top-most first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    /// The nearest collider along the ray within `distance` metres. The direction need not be
    /// of unit length. A ray starting inside a collider meets it at once (distance 0); a
    /// zero direction or a zero distance makes the ray a point test.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity);
    /// Whether an enabled collider of an active object is a control (Collider2D::isControl).
    bool HasControls() const;
    /// Whether a control's collider contains the world point. Asked every frame a finger is
    /// down, so it finds without making lists.
    bool ControlAt(Vector2 point);
    /// The colliders along the ray, nearest first, written into `results` up to its size;
    /// answers how many were written. Entries past that are left as they were.
    int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                        float distance = kInfinity);

    /// Step 1 above, now: moved transforms, shapes and settings into the simulation.
    void SyncTransforms();
    /// The Box2D bodies alive now.
    int BodyCount() const;
    /// The world point under a screen point: through the main camera, else the screen point.
    Vector2 PointerWorldPoint(Vector2 screen) const;

    // ---- the frame ----
    void FixedStep(float stepSeconds) override;
    /// A press goes to the object whose collider is under the pointer: OnMouseDown on the
    /// frame it went down, OnMouseDrag on each later frame it is held, OnMouseUp on release.
    /// A pressed object that is deactivated or destroyed meanwhile is dropped without a word.
    void DispatchPointer() override;
    void ObjectRemoved(GameObject& object) override;

    // ---- called by the components ----
    void ColliderEnabled(Collider2D& collider);
    void ColliderDisabled(Collider2D& collider);
    void RigidbodyEnabled(Rigidbody2D& rigidbody);
    void RigidbodyDisabled(Rigidbody2D& rigidbody);
    /// Takes in the colliders and rigidbodies that were enabled before this system existed.
    void AdoptEnabled();

private:
    struct Body;

    Body& Ensure(GameObject& object);
    Body* Find(const GameObject& object);
    void Remove(std::uint64_t objectId);
    bool BuildShapes(Body& body);
    void ApplySettings(Body& body, bool shapesChanged);
    void ApplyMass(Body& body);
    void PushTransform(Body& body);
    void WriteBack(Body& body);
    std::vector<Collider2D*> CollidersAt(Vector2 point) const;
    std::vector<RaycastHit2D> CastAll(Vector2 origin, Vector2 direction, float distance);
    float Reach(Vector2 origin) const;
    void Send(GameObject& object, void (Component::*hook)());
    bool PressStillLive() const;
    /// Whether Box2D has a body awake, which its next step would move.
    bool AnyAwake() const;

    World& world_;
    std::unique_ptr<b2World> simulation_;
    // By object id: bodies are visited in the order their objects were created, so two
    // worlds built alike step alike.
    std::map<std::uint64_t, std::unique_ptr<Body>> bodies_;
    Ref<GameObject> pressed_;
    // A body made, removed, moved by game code, reshaped or set otherwise since Box2D's last
    // step: the next one is taken even with every body asleep.
    bool changedSinceStep_ = true;
};

/// Adds the physics system to a world (once, before its first frame) and answers it.
Physics2D& InstallPhysics(World& world);
/// Rigidbody2D, BoxCollider2D, CircleCollider2D and Camera, for content files and copies.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
