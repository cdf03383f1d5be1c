/*
 * Mirrors enabled colliders and rigidbodies into a Box2D world, steps it, answers point and ray
 * queries, and turns the mouse button into calls on the pressed object. The component callbacks
 * create and drop entries in bodies_; SyncTransforms later compares the game's fields with what
 * was last applied and passes on the differences. FixedStep synchronises, steps and writes poses
 * back, while queries synchronise and then read the same fixtures. Raw pointers run both ways
 * between components, bodies and fixtures, so whatever destroys one side must clear the other
 * first. Changes that matter to the simulation raise changedSinceStep_, or FixedStep may skip
 * them.
 */
#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;
// The phone engine's default surface: some grip, no bounce.
constexpr float kFriction = 0.4f;
// Box2D cannot give a shape without area a mass; a collider shrunk to nothing (a pop-up
// scaled up from zero, say) has no shape until it grows.
constexpr float kMinExtent = 1e-3f;
// The phone engine's lower bound on a body's mass.
constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

// Relies on MakeFixture having stored the owner's address. A fixture made any other way would be
// read here as a collider it doesn't have.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Answers null for a shape too small to build, so callers must accept a collider without a
// fixture. The centre is relative to the body. Box2D copies the shape, which is why def.shape may
// point at a local.
b2Fixture* MakeFixture(b2Body& body, const ColliderShape2D& shape, Collider2D& owner) {
    b2FixtureDef def;
    def.density = 1;  // the rigidbody's mass replaces what this gives
    def.friction = kFriction;
    def.isSensor = owner.isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    const b2Vec2 center{shape.center.x, shape.center.y};
    if (shape.kind == ColliderShape2D::Kind::Box) {
        // Half sizes are compared, and either one can rule the box out: a box 1 wide and 0.001
        // high has a half height of 0.0005 and gets no fixture.
        if (shape.halfSize.x < kMinExtent || shape.halfSize.y < kMinExtent) {
            return nullptr;
        }
        b2PolygonShape box;
        box.SetAsBox(shape.halfSize.x, shape.halfSize.y, center, 0);
        def.shape = &box;
        return body.CreateFixture(&def);
    }
    if (shape.radius < kMinExtent) {
        return nullptr;
    }
    b2CircleShape circle;
    circle.m_p = center;
    circle.m_radius = shape.radius;
    def.shape = &circle;
    return body.CreateFixture(&def);
}

int IndexOnObject(const Collider2D& collider) {
    const auto& all = collider.gameObject().Components();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].get() == &collider) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// Whether `a` lies above `b` where they overlap: the later object, then the later collider.
bool IsAbove(const Collider2D* a, const Collider2D* b) {
    const std::uint64_t idA = a->gameObject().id();
    const std::uint64_t idB = b->gameObject().id();
    // Objects rank by id first; the component index is compared only within one object. A collider
    // is never above itself, as std::sort requires of its comparison.
    if (idA != idB) {
        return idA > idB;
    }
    return IndexOnObject(*a) > IndexOnObject(*b);
}

class PointQuery : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 point) : point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        // Box2D offers fixtures whose bounding boxes, kept slightly enlarged, meet the query, so
        // the exact shape still has to be tested. Returning true asks for the next candidate.
        if (fixture->TestPoint(point_) && collider->isActiveAndEnabled()) {
            found.push_back(collider);
        }
        return true;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 point_;
};

/// Stops at the first control containing the point.
class ControlQuery : public b2QueryCallback {
public:
    explicit ControlQuery(b2Vec2 point) : point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
        const Collider2D* collider = ColliderOf(fixture);
        // Each call overwrites found. A hit survives only because returning false ends the query
        // at once.
        found = collider->isControl && fixture->TestPoint(point_) && collider->isActiveAndEnabled();
        return !found;
    }
    bool found = false;

private:
    b2Vec2 point_;
};

class RayQuery : public b2RayCastCallback {
public:
    struct Hit {
        Collider2D* collider;
        b2Vec2 point;
        float fraction;
    };
    // Box2D reports hits in no useful order, so the caller sorts them. Fractions run from 0 to 1
    // along the segment that was cast.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& /*normal*/,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (collider->isActiveAndEnabled()) {
            hits.push_back({collider, point, fraction});
        }
        return 1;  // go on along the whole ray: every collider on it is wanted
    }
    std::vector<Hit> hits;
};

}  // namespace

/// One object's body. The built values are what Box2D was last told, so a changed designer
/// field is noticed by comparing.
struct Physics2D::Body {
    // The defaults describe a body as Ensure creates it: static, enabled, free to rotate, with
    // normal gravity. Changing one without changing Ensure would make ApplySettings miss a
    // difference.
    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Static;
        bool simulated = true;
        bool freezeRotation = false;
        float mass = 1;
        float gravityScale = 1;
        bool operator==(const Settings&) const = default;
    };

    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    Settings built;
    // The transform as it read when the body and it last agreed.
    Vector2 syncedPosition;
    float syncedRotation = 0;
    // Where Box2D had the body when its step began.
    b2Vec2 stepStartPosition;
    float stepStartAngle = 0;

    // Without a rigidbody this answers the defaults, so a body that loses its rigidbody but keeps
    // its colliders turns static at the next ApplySettings.
    Settings Wanted() const {
        if (!rigidbody) {
            return {};
        }
        return {rigidbody->bodyType, rigidbody->simulated, rigidbody->freezeRotation,
                rigidbody->mass, rigidbody->gravityScale};
    }
};

Physics2D::Physics2D(World& world)
    : world_(world), simulation_(std::make_unique<b2World>(b2Vec2{0, kGravity})) {}

// Defined here because the unique_ptr members need the full types of Body and b2World to delete
// them, and the header only declares those.
Physics2D::~Physics2D() = default;

Vector2 Physics2D::gravity() const {
    const b2Vec2 g = simulation_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::gravity(Vector2 metresPerSecondSquared) {
    simulation_->SetGravity({metresPerSecondSquared.x, metresPerSecondSquared.y});
    changedSinceStep_ = true;
}

int Physics2D::BodyCount() const {
    return simulation_->GetBodyCount();
}

// ---- bodies -------------------------------------------------------------------------------

Physics2D::Body* Physics2D::Find(const GameObject& object) {
    auto it = bodies_.find(object.id());
    return it == bodies_.end() ? nullptr : it->second.get();
}

// Finds or creates the object's body. A new one starts static at the object's present pose,
// already recorded as synced, so PushTransform has nothing to do until the object moves. Callers
// follow with ApplySettings, which brings in the real type.
Physics2D::Body& Physics2D::Ensure(GameObject& object) {
    std::unique_ptr<Body>& slot = bodies_[object.id()];
    if (slot) {
        return *slot;
    }
    slot = std::make_unique<Body>();
    Body& body = *slot;
    body.object = &object;
    body.syncedPosition = object.transform().position().XY();
    body.syncedRotation = object.transform().rotation();
    b2BodyDef def;
    def.type = ToBox2D(body.built.type);
    def.position = {body.syncedPosition.x, body.syncedPosition.y};
    def.angle = body.syncedRotation * Mathf::kDeg2Rad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body = simulation_->CreateBody(&def);
    changedSinceStep_ = true;
    return body;
}

// Does nothing for an unknown id. DestroyBody also frees the body's fixtures, so the components'
// pointers to them are cleared first; clearing built_ makes a collider that is enabled again get a
// new fixture.
void Physics2D::Remove(std::uint64_t objectId) {
    auto it = bodies_.find(objectId);
    if (it == bodies_.end()) {
        return;
    }
    Body& body = *it->second;
    for (Collider2D* collider : body.colliders) {
        collider->fixture_ = nullptr;
        collider->built_ = false;
    }
    if (body.rigidbody) {
        body.rigidbody->body_ = nullptr;
    }
    simulation_->DestroyBody(body.body);
    bodies_.erase(it);
    changedSinceStep_ = true;
}

// Rebuilds only the fixtures whose shape or trigger flag differs from the last build, and reports
// whether it rebuilt any, because that also upsets the body's mass.
bool Physics2D::BuildShapes(Body& body) {
    bool changed = false;
    for (Collider2D* collider : body.colliders) {
        const ColliderShape2D shape = collider->Shape();
        if (collider->built_ && shape == collider->builtShape_ &&
            collider->isTrigger == collider->builtTrigger_) {
            continue;
        }
        if (collider->fixture_) {
            body.body->DestroyFixture(collider->fixture_);
        }
        collider->fixture_ = MakeFixture(*body.body, shape, *collider);
        collider->builtShape_ = shape;
        collider->builtTrigger_ = collider->isTrigger;
        // Set even when MakeFixture answered null: a collider too small to build is then left
        // alone until its shape or trigger flag changes, not retried at each synchronisation.
        collider->built_ = true;
        changed = true;
    }
    changedSinceStep_ = changedSinceStep_ || changed;
    return changed;
}

// Sends Box2D only the settings that differ from the last ones applied. Pass shapesChanged as true
// whenever a fixture was added or destroyed, since Box2D then recomputes the mass from density and
// the designer's mass must be put back.
void Physics2D::ApplySettings(Body& body, bool shapesChanged) {
    const Body::Settings wanted = body.Wanted();
    // A reference, not a copy: once body.built is assigned below, it equals wanted. Every
    // comparison with the old values has to come before that.
    const Body::Settings& built = body.built;
    bool massChanged = shapesChanged || wanted.mass != built.mass;
    if (wanted.type != built.type) {
        body.body->SetType(ToBox2D(wanted.type));
        // SetType makes Box2D recompute the mass, as SetFixedRotation does below, so both call for
        // ApplyMass even if the designer's mass is the same.
        massChanged = true;
    }
    if (wanted.simulated != built.simulated) {
        body.body->SetEnabled(wanted.simulated);
    }
    if (wanted.freezeRotation != built.freezeRotation) {
        body.body->SetFixedRotation(wanted.freezeRotation);
        massChanged = true;
    }
    if (wanted.gravityScale != built.gravityScale) {
        body.body->SetGravityScale(wanted.gravityScale);
    }
    changedSinceStep_ = changedSinceStep_ || massChanged || wanted.type != built.type ||
                        wanted.simulated != built.simulated ||
                        wanted.gravityScale != built.gravityScale;
    // Must come before ApplyMass, which reads the mass from body.built.
    body.built = wanted;
    if (massChanged) {
        ApplyMass(body);
    }
    if (body.rigidbody) {
        body.rigidbody->appliedType_ = wanted.type;
        body.rigidbody->ApplyMotion();
    }
}

// Only dynamic bodies have a mass in Box2D; one that becomes dynamic later gets its mass through
// the type change in ApplySettings.
void Physics2D::ApplyMass(Body& body) {
    if (body.body->GetType() != b2_dynamicBody) {
        return;
    }
    // Box2D weighs the shapes by area; the designer's mass wins, spread the same way, so the
    // body turns as its shapes say.
    body.body->ResetMassData();
    b2MassData data;
    body.body->GetMassData(&data);
    const float mass = std::max(body.built.mass, kMinMass);
    // Scales the inertia by the same ratio as the mass. A 2 by 2 box weighs 4 at density 1, with
    // an inertia of about 2.67 about its centre; for a wanted mass of 2 that becomes about 1.33.
    // Without any weighed shape there is no ratio to take.
    if (data.mass > 0) {
        data.I *= mass / data.mass;
    }
    data.mass = mass;
    body.body->SetMassData(&data);
}

// Tells the game's moves from Box2D's by comparing with the synced pose. WriteBack refreshes that
// pose after each move of its own, so only a change made since then is pushed.
void Physics2D::PushTransform(Body& body) {
    const Transform& transform = body.object->transform();
    const Vector2 position = transform.position().XY();
    const float rotation = transform.rotation();
    if (position == body.syncedPosition && rotation == body.syncedRotation) {
        return;
    }
    body.body->SetTransform({position.x, position.y}, rotation * Mathf::kDeg2Rad);
    changedSinceStep_ = true;
    // Box2D lets sleeping bodies lie on a shape that was moved away from under them.
    if (body.body->GetType() != b2_staticBody) {
        body.body->SetAwake(true);
    }
    // SetTransform leaves the contact list as it was, so the list still names the bodies touched
    // before the move, which are the ones that may have lost their support.
    for (b2ContactEdge* edge = body.body->GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
    body.syncedPosition = position;
    body.syncedRotation = rotation;
}

// Compares with the pose at the start of the step rather than with the transform, so that rounding
// between degrees and radians cannot nudge a body that did not move.
void Physics2D::WriteBack(Body& body) {
    if (body.body->GetType() == b2_staticBody) {
        return;
    }
    const b2Vec2 position = body.body->GetPosition();
    const float angle = body.body->GetAngle();
    const bool moved =
        position.x != body.stepStartPosition.x || position.y != body.stepStartPosition.y;
    const bool turned = angle != body.stepStartAngle;
    if (!moved && !turned) {
        return;  // a body at rest leaves its transform exactly as it was
    }
    Transform& transform = body.object->transform();
    if (moved) {
        // Physics knows only x and y; the object's own z is kept.
        transform.position({position.x, position.y, transform.position().z});
    }
    if (turned) {
        transform.rotation(angle / Mathf::kDeg2Rad);
    }
    // Read back from the transform instead of copied from Box2D, because PushTransform tests for
    // exact equality with what the transform reports. A rounding difference would look like a move
    // by game code and wake the body at the next synchronisation.
    body.syncedPosition = transform.position().XY();
    body.syncedRotation = transform.rotation();
}

void Physics2D::SyncTransforms() {
    for (auto& [id, body] : bodies_) {
        // BuildShapes runs first, as the argument, so the settings step knows whether the mass has
        // to be set again.
        ApplySettings(*body, BuildShapes(*body));
        PushTransform(*body);
    }
}

// ---- the frame ----------------------------------------------------------------------------

void Physics2D::FixedStep(float stepSeconds) {
    SyncTransforms();
    // With every body asleep or still, and nothing added, moved or changed since the last
    // step, Box2D's step would change nothing: it is not taken, which is most of a still
    // scene's frame.
    if (!changedSinceStep_ && !AnyAwake()) {
        return;
    }
    // Cleared only after SyncTransforms, which may just have raised it; the step below takes in
    // everything it stood for.
    changedSinceStep_ = false;
    // Recorded after synchronising, so a move made by game code is not mistaken in WriteBack for
    // one made by the step.
    for (auto& [id, body] : bodies_) {
        body->stepStartPosition = body->body->GetPosition();
        body->stepStartAngle = body->body->GetAngle();
    }
    simulation_->Step(stepSeconds, kVelocityIterations, kPositionIterations);
    for (auto& [id, body] : bodies_) {
        WriteBack(*body);
    }
}

bool Physics2D::AnyAwake() const {
    for (const b2Body* body = simulation_->GetBodyList(); body; body = body->GetNext()) {
        // A disabled body can still be marked awake, but Box2D does not simulate it, so it must
        // not keep the world stepping.
        if (body->IsAwake() && body->IsEnabled()) {
            return true;
        }
    }
    return false;
}

void Physics2D::ObjectRemoved(GameObject& object) {
    Remove(object.id());
}

// ---- the components -----------------------------------------------------------------------

void Physics2D::ColliderEnabled(Collider2D& collider) {
    Body& body = Ensure(collider.gameObject());
    // Enabling the same collider again, as AdoptEnabled might, must not list it twice.
    if (std::find(body.colliders.begin(), body.colliders.end(), &collider) ==
        body.colliders.end()) {
        body.colliders.push_back(&collider);
        collider.built_ = false;
    }
    ApplySettings(body, BuildShapes(body));
}

void Physics2D::ColliderDisabled(Collider2D& collider) {
    GameObject& object = collider.gameObject();
    // Disabling only the collider of an active object leaves the press on record, so that object
    // still gets its drag and release calls.
    if (pressed_.Get() == &object && !object.activeInHierarchy()) {
        pressed_.Reset();  // deactivated while pressed: it hears nothing more of this press
    }
    Body* body = Find(object);
    if (!body) {
        return;
    }
    std::erase(body->colliders, &collider);
    if (collider.fixture_) {
        body->body->DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    collider.built_ = false;
    if (body->colliders.empty() && !body->rigidbody) {
        Remove(object.id());
    } else {
        // Passes true because destroying a fixture made Box2D recompute the mass from the shapes
        // that remain.
        ApplySettings(*body, true);
    }
}

void Physics2D::RigidbodyEnabled(Rigidbody2D& rigidbody) {
    Body& body = Ensure(rigidbody.gameObject());
    // The first rigidbody keeps the body. A second one never gets body_ set here, and
    // RigidbodyDisabled ignores it because it is not the one on record.
    if (body.rigidbody && body.rigidbody != &rigidbody) {
        world_.log().Warning(rigidbody.gameObject().Path() +
                             " has more than one Rigidbody2D; only the first one moves it");
        return;
    }
    body.rigidbody = &rigidbody;
    rigidbody.body_ = body.body;
    // No shape changed, but a type other than static counts as a change from the defaults and
    // brings the designer's mass with it.
    ApplySettings(body, false);
}

void Physics2D::RigidbodyDisabled(Rigidbody2D& rigidbody) {
    Body* body = Find(rigidbody.gameObject());
    if (!body || body->rigidbody != &rigidbody) {
        return;
    }
    body->rigidbody = nullptr;
    rigidbody.body_ = nullptr;
    if (body->colliders.empty()) {
        Remove(rigidbody.gameObject().id());
    }
    // Otherwise its colliders stay, standing still from the next synchronisation on.
}

// Sends each component through the normal enabling path. Either kind may come first, since Ensure
// gives both the same body, and a repeated call adds nothing twice.
void Physics2D::AdoptEnabled() {
    for (Collider2D* collider : world_.FindObjectsOfType<Collider2D>()) {
        if (collider->isActiveAndEnabled()) {
            ColliderEnabled(*collider);
        }
    }
    for (Rigidbody2D* rigidbody : world_.FindObjectsOfType<Rigidbody2D>()) {
        if (rigidbody->isActiveAndEnabled()) {
            RigidbodyEnabled(*rigidbody);
        }
    }
}

// ---- queries ------------------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::CollidersAt(Vector2 point) const {
    // Does not synchronise, being const: callers run SyncTransforms first. The query box is the
    // point itself, with no width or height.
    PointQuery query({point.x, point.y});
    b2AABB box;
    box.lowerBound = {point.x, point.y};
    box.upperBound = box.lowerBound;
    simulation_->QueryAABB(&query, box);
    std::sort(query.found.begin(), query.found.end(), IsAbove);
    return query.found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    const std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    SyncTransforms();
    return CollidersAt(point);
}

// Looks at the colliders rather than the fixtures, so a control too small to have a shape counts
// here although ControlAt cannot find it.
bool Physics2D::HasControls() const {
    for (const auto& [id, body] : bodies_) {
        for (const Collider2D* collider : body->colliders) {
            if (collider->isControl && collider->isActiveAndEnabled()) {
                return true;
            }
        }
    }
    return false;
}

// Ignores stacking: a control counts even where another collider lies above it.
bool Physics2D::ControlAt(Vector2 point) {
    SyncTransforms();
    ControlQuery query({point.x, point.y});
    b2AABB box;
    box.lowerBound = {point.x, point.y};
    box.upperBound = box.lowerBound;
    simulation_->QueryAABB(&query, box);
    return query.found;
}

float Physics2D::Reach(Vector2 origin) const {
    // Box2D casts segments, not rays: an endless ray is cut just past the farthest shape.
    float reach = 0;
    for (const auto& [id, body] : bodies_) {
        // A disabled body's fixtures have no bounding boxes in Box2D, so asking for one would be
        // invalid.
        if (!body->body->IsEnabled()) {
            continue;
        }
        for (const b2Fixture* f = body->body->GetFixtureList(); f; f = f->GetNext()) {
            const b2AABB& box = f->GetAABB(0);
            for (const b2Vec2& corner :
                 {box.lowerBound, box.upperBound, b2Vec2{box.lowerBound.x, box.upperBound.y},
                  b2Vec2{box.upperBound.x, box.lowerBound.y}}) {
                reach = std::max(reach, (Vector2{corner.x, corner.y} - origin).Length());
            }
        }
    }
    // The extra unit carries the segment past the farthest corner: with that corner at (3, 4) from
    // the origin, 5 away, the answer is 6. 0 means there is nothing to hit.
    return reach > 0 ? reach + 1 : 0;
}

// Joins two searches: a point test for the colliders around the origin, listed at distance 0, and
// a Box2D cast for those farther along. The result is sorted by distance, then top-most first.
std::vector<RaycastHit2D> Physics2D::CastAll(Vector2 origin, Vector2 direction, float distance) {
    SyncTransforms();
    std::vector<RaycastHit2D> hits;
    // As on the phone engine, a ray that starts inside a collider meets it where it starts.
    for (Collider2D* collider : CollidersAt(origin)) {
        hits.push_back({collider, origin, 0});
    }
    const float length = direction.Length();
    // Turns an infinite distance into a finite one, which Box2D needs to cast a segment.
    const float reach = std::min(distance, Reach(origin));
    // A zero direction would divide by zero below, and Box2D does not accept a segment without
    // length. The point hits above are then the whole answer.
    if (length > 0 && reach > 0) {
        const b2Vec2 from{origin.x, origin.y};
        // Dividing by the length lets the direction have any size: (3, 4) has length 5, so a reach
        // of 10 ends at (6, 8) from the origin. A hit at fraction 0.25 then lies 2.5 along the
        // ray.
        const Vector2 end = origin + direction * (reach / length);
        const b2Vec2 to{end.x, end.y};
        const float span = (to - from).Length();
        RayQuery query;
        simulation_->RayCast(&query, from, to);
        for (const RayQuery::Hit& hit : query.hits) {
            const bool startedInside =
                std::any_of(hits.begin(), hits.end(),
                            [&](const RaycastHit2D& h) { return h.collider == hit.collider; });
            if (!startedInside) {
                hits.push_back({hit.collider, {hit.point.x, hit.point.y}, hit.fraction * span});
            }
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return IsAbove(a.collider, b.collider);
    });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    // Needs the full sorted list, because hits at equal distance are settled by which collider is
    // on top.
    const std::vector<RaycastHit2D> hits = CastAll(origin, direction, distance);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction,
                               std::vector<RaycastHit2D>& results, float distance) {
    const std::vector<RaycastHit2D> hits = CastAll(origin, direction, distance);
    // The caller's vector is never resized; an empty one gives 0.
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

// ---- presses ------------------------------------------------------------------------------

Vector2 Physics2D::PointerWorldPoint(Vector2 screen) const {
    if (const Camera* camera = Camera::main(world_)) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    }
    return screen;
}

bool Physics2D::PressStillLive() const {
    const GameObject* object = pressed_.Get();
    return object && object->activeInHierarchy();
}

void Physics2D::Send(GameObject& object, void (Component::*hook)()) {
    // A copy: a hook may add or destroy components, or deactivate the object, and the
    // components after it then hear nothing.
    const std::vector<std::shared_ptr<Component>> components = object.Components();
    for (const auto& component : components) {
        // Asked just before each call, not once up front, so a hook that switches off a later
        // component silences it. The copied pointers keep destroyed components valid until the
        // loop ends.
        if (component->isActiveAndEnabled()) {
            (component.get()->*hook)();
        }
    }
}

// Runs in a fixed order: drop a dead press, finish an old one, start or drag, then release. A tap
// that goes down and up between two frames has down and up set but not held, and so gets
// OnMouseDown and OnMouseUp in one call.
void Physics2D::DispatchPointer() {
    const Input& input = world_.input();
    const bool down = input.GetMouseButtonDown(0);
    const bool held = input.GetMouseButton(0);
    const bool up = input.GetMouseButtonUp(0);
    if (!PressStillLive()) {
        pressed_.Reset();
    }
    // A new press while one is on record means the old one was released earlier this frame.
    if (pressed_ && down) {
        GameObject& released = *pressed_;
        // Cleared before the hook runs, so nothing the hook does finds this press still on record.
        pressed_.Reset();
        Send(released, &Component::OnMouseUp);
    }
    if (down) {
        if (Collider2D* hit = OverlapPoint(PointerWorldPoint(input.mousePosition()))) {
            GameObject& object = hit->gameObject();
            // Recorded before OnMouseDown, so a hook that deactivates its object ends the press.
            pressed_ = &object;
            Send(object, &Component::OnMouseDown);
        }
    } else if (PressStillLive() && held) {
        Send(*pressed_, &Component::OnMouseDrag);
    }
    if (!held && pressed_) {
        GameObject& released = *pressed_;
        pressed_.Reset();
        // If the button is no longer held but no release was reported, the press is dropped
        // without OnMouseUp.
        if (up && released.activeInHierarchy()) {
            Send(released, &Component::OnMouseUp);
        }
    }
}

// ---- setup --------------------------------------------------------------------------------

Physics2D& InstallPhysics(World& world) {
    // A second call answers the system already there and adopts nothing again.
    if (Physics2D* existing = world.System<Physics2D>()) {
        return *existing;
    }
    Physics2D& physics = world.AddSystem<Physics2D>(world);
    physics.AdoptEnabled();
    return physics;
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<Rigidbody2D>();
    registry.Add<BoxCollider2D>();
    registry.Add<CircleCollider2D>();
    registry.Add<Camera>();
}

}  // namespace engine
