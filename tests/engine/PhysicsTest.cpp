/*
 * Runs the engine's 2D physics through its components and checks the results against hand-worked
 * motion and point or ray queries. Most tests build a small scene, change a component or transform
 * as game code would, step the world at a fixed rate and read back transforms, velocities, hits or
 * the body count. Table-driven tests make a new World for each case, so nothing carries over
 * between cases. The last part steps two equal piles side by side and compares their state bit for
 * bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// ---- bodies and their types ---------------------------------------------------------------

TEST_F(Physics2DTest, ABodyMadeToMoveFallsAsGravityAndItsTypeSay) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        float gravityScale;
        float fallFactor;  // of a free fall
    };
    const Case cases[] = {
        {"dynamic", kDynamic, 1, 1},
        {"dynamic, double gravity", kDynamic, 2, 2},
        {"dynamic, no gravity", kDynamic, 0, 0},
        {"kinematic", kKinematic, 1, 0},
        {"static", kStatic, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        engine::InstallPhysics(w);
        GameObject& crate = w.CreateObject("Crate");
        crate.transform().position({0, 100});
        crate.AddComponent<BoxCollider2D>();
        auto& body = crate.AddComponent<Rigidbody2D>();
        // The body starts static and stands for ten frames, so the fall measured below can only
        // come from the later change of type. Those ten frames must not count towards it either.
        body.bodyType = kStatic;
        body.gravityScale = c.gravityScale;
        Frames(w, 10);
        ASSERT_EQ(crate.transform().position().y, 100) << "a static body moved";

        body.bodyType = c.type;
        Frames(w, 50);  // one second of physics steps
        const float fallen = 100 - crate.transform().position().y;
        // Speed grows before the place is moved in a step, so n steps fall g h^2 n (n + 1) / 2.
        // For 50 steps of 0.02 s that is 9.81 * 0.0004 * 1275 = 5.003 m, and twice that with
        // double gravity.
        EXPECT_NEAR(fallen, c.fallFactor * DiscreteFall(50), 1e-3);
        // Against the continuous free fall 0.5 g t^2 = 4.905 m the steps land 2% lower.
        EXPECT_NEAR(fallen, c.fallFactor * 0.5f * kG, 0.021f * 0.5f * kG * c.fallFactor + 1e-4f);
        // Fifty steps make one second, so the speed gained is g itself, times the factor of the
        // case.
        EXPECT_NEAR(body.velocity().y, -c.fallFactor * kG, 1e-3);
        EXPECT_EQ(crate.transform().position().x, 0);
    }
}

TEST_F(Physics2DTest, ABodyMadeStaticStopsAtOnceAndStaysThenFallsAgainFromRest) {
    GameObject& crate = Box("Crate", {0, 50});
    auto& body = crate.AddComponent<Rigidbody2D>();
    Frames(world, 25);
    // After 25 steps the speed is about -4.9, so there is real motion for the type change to stop.
    ASSERT_LT(body.velocity().y, -4);

    const Vector3 stopped = crate.transform().position();
    body.bodyType = kStatic;
    Frames(world, 50);
    // Compared exactly: a static body may not drift at all, not even by a rounding error.
    EXPECT_EQ(crate.transform().position(), stopped);
    EXPECT_EQ(body.velocity(), Vector2{});

    body.bodyType = kDynamic;
    world.Step(kStep);
    // One step from rest gives 9.81 * 0.02 = 0.196. Had the speed from before the stop survived,
    // this would read about -5.1.
    EXPECT_NEAR(body.velocity().y, -kG * kStep, 1e-5);
    EXPECT_NEAR(stopped.y - crate.transform().position().y, DiscreteFall(1), 1e-5);
}

TEST_F(Physics2DTest, ARigidbodyAddedToAStandingColliderMakesItFallAndRemovedLeavesItStanding) {
    GameObject& crate = Box("Crate", {0, 10});
    Frames(world, 5);
    EXPECT_EQ(At(crate), (Vector2{0, 10})) << "a collider alone is static";

    auto& body = crate.AddComponent<Rigidbody2D>();
    Frames(world, 10);
    EXPECT_NEAR(10 - At(crate).y, DiscreteFall(10), 1e-4);

    // Only the component is destroyed. The collider stays on the object and goes back to standing
    // as a static body, which is why one body is still counted and hit below.
    world.Destroy(body);
    world.Step(kStep);  // the destruction lands at the end of this frame
    const Vector2 left = At(crate);
    Frames(world, 20);
    EXPECT_EQ(At(crate), left);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(NameOf(physics.OverlapPoint(left)), "Crate");
}

// Each row gives the start and the expected end after one second. Gravity is off throughout, so
// the velocity, force or spin of the row is all that can move the puck.
TEST_F(Physics2DTest, VelocityForceAndSpinMoveTheBodyByTheLaws) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        float mass;
        Vector2 velocity;
        Vector2 forceEachStep;
        float spin;
        bool freezeRotation;
        Vector2 endVelocity;
        Vector2 endPosition;
        float endRotation;
    };
    // 50 steps of 0.02 s; a force F on mass m gains F/m h per step and moves
    // F/m h^2 n (n + 1) / 2 = 2.55 m for F/m = 5.
    const Case cases[] = {
        {"coasting", kDynamic, 1, {3, 0}, {}, 0, false, {3, 0}, {3, 0}, 0},
        {"pushed", kDynamic, 2, {}, {10, 0}, 0, false, {5, 0}, {2.55f, 0}, 0},
        {"pushed, heavier", kDynamic, 4, {}, {10, 0}, 0, false, {2.5f, 0}, {1.275f, 0}, 0},
        {"pushed up", kDynamic, 1, {}, {0, 2}, 0, false, {0, 2}, {0, 1.02f}, 0},
        {"spinning", kDynamic, 1, {}, {}, 90, false, {}, {}, 90},
        {"kinematic coasting", kKinematic, 1, {3, 1}, {}, 0, false, {3, 1}, {3, 1}, 0},
        {"kinematic spinning", kKinematic, 1, {}, {}, -45, false, {}, {}, -45},
        {"kinematic, pushed in vain", kKinematic, 1, {}, {10, 0}, 0, false, {}, {}, 0},
        {"static, pushed in vain", kStatic, 1, {1, 0}, {10, 0}, 0, false, {}, {}, 0},
        {"spin frozen", kDynamic, 1, {}, {}, 90, true, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        engine::InstallPhysics(w);
        GameObject& puck = w.CreateObject("Puck");
        puck.AddComponent<CircleCollider2D>();
        auto& body = puck.AddComponent<Rigidbody2D>();
        body.bodyType = c.type;
        body.gravityScale = 0;
        body.mass = c.mass;
        body.freezeRotation = c.freezeRotation;
        w.Step(kStep);  // the settings reach Box2D; nothing moves yet
        // Velocity and spin are set after the settling step, when the body already has its type,
        // mass and frozen rotation. The static row asks for a velocity too and must still read
        // zero at the end.
        body.velocity(c.velocity);
        body.angularVelocity(c.spin);
        for (int i = 0; i < 50; ++i) {
            // Applied anew before each step, because Box2D clears forces once a step has used
            // them. With 10 on mass 2 the gain is 5 * 0.02 = 0.1 per step, so 5 after fifty.
            body.AddForce(c.forceEachStep);
            w.Step(kStep);
        }
        EXPECT_TRUE(Near(body.velocity(), c.endVelocity, 1e-4f));
        EXPECT_TRUE(Near(puck.transform().position().XY(), c.endPosition, 1e-4f));
        EXPECT_NEAR(puck.transform().rotation(), c.endRotation, 1e-3);
    }
}

TEST_F(Physics2DTest, AVelocityAskedForWhileStillStaticIsKeptForTheTypeChange) {
    GameObject& crate = Box("Crate", {0, 0});
    auto& body = crate.AddComponent<Rigidbody2D>();
    body.bodyType = kStatic;
    world.Step(kStep);

    body.bodyType = kDynamic;
    body.gravityScale = 0;
    // No step lies between the type change and this call, so Box2D may still hold a static body,
    // for which it ignores velocities. The value must read back at once and then carry the crate 2
    // m in one second.
    body.velocity({2, 0});
    EXPECT_EQ(body.velocity(), (Vector2{2, 0}));
    Frames(world, 50);
    EXPECT_TRUE(Near(At(crate), {2, 0}, 1e-4f));
}

TEST_F(Physics2DTest, AFallingBoxLandsOnTheGroundUnlessTheGroundIsATrigger) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger ground" : "solid ground");
        World w;
        engine::InstallPhysics(w);
        GameObject& ground = w.CreateObject("Ground");
        auto& floor = ground.AddComponent<BoxCollider2D>();
        floor.size = {10, 1};  // its top at y = 0.5
        floor.isTrigger = trigger;
        GameObject& crate = w.CreateObject("Crate");
        crate.transform().position({0, 4});
        crate.AddComponent<BoxCollider2D>();
        auto& body = crate.AddComponent<Rigidbody2D>();
        // Three seconds. Without solid ground the crate would fall about 44 m from y = 4, far
        // below the -20 checked for the trigger. On solid ground its centre rests half a box above
        // the top, at 0.5 + 0.5 = 1.
        Frames(w, 150);
        if (trigger) {
            EXPECT_LT(crate.transform().position().y, -20);
        } else {
            // Box2D keeps a skin of about a centimetre between resting shapes.
            EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);
            EXPECT_NEAR(body.velocity().y, 0, 1e-3);
            EXPECT_NEAR(crate.transform().rotation(), 0, 1e-3);
        }
    }
}

TEST_F(Physics2DTest, ATiltedBoxLandingTopplesFlatUnlessItsRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        World w;
        engine::InstallPhysics(w);
        GameObject& ground = w.CreateObject("Ground");
        ground.AddComponent<BoxCollider2D>().size = {20, 1};
        GameObject& crate = w.CreateObject("Crate");
        crate.transform().position({0, 3});
        crate.transform().rotation(30);
        crate.AddComponent<BoxCollider2D>();
        crate.AddComponent<Rigidbody2D>().freezeRotation = frozen;
        Frames(w, 150);
        const float rotation = crate.transform().rotation();
        if (frozen) {
            // Exact on purpose: a frozen rotation must come back from the physics unchanged,
            // without rounding on the way.
            EXPECT_EQ(rotation, 30);
        } else {
            // Lying on any of its sides: a multiple of 90 degrees.
            const float fromSide = std::fabs(std::remainder(rotation, 90.0f));
            // std::remainder gives the signed distance to the nearest multiple of 90, at most 45
            // either way. A rotation of 89.8 gives -0.2 and passes; one still at 30 gives 30 and
            // fails.
            EXPECT_LT(fromSide, 0.5f) << rotation;
        }
    }
}

// ---- bodies that follow their transforms --------------------------------------------------

TEST_F(Physics2DTest, ABodyMovedByItsTransformIsFoundAtItsNewPlace) {
    struct Case {
        const char* name;
        bool withRigidbody;
        RigidbodyType2D type;
        bool stepFirst;
    };
    const Case cases[] = {
        {"collider alone, queried at once", false, kStatic, false},
        {"collider alone, after a step", false, kStatic, true},
        {"kinematic, queried at once", true, kKinematic, false},
        {"kinematic, after a step", true, kKinematic, true},
        {"static, after a step", true, kStatic, true},
        {"dynamic floating, after a step", true, kDynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Physics2D& p = engine::InstallPhysics(w);
        GameObject& bar = w.CreateObject("Bar");
        bar.AddComponent<BoxCollider2D>().size = {4, 0.5f};
        if (c.withRigidbody) {
            auto& body = bar.AddComponent<Rigidbody2D>();
            body.bodyType = c.type;
            // Without gravity a dynamic body stays where it is put, so its place can be checked
            // like that of the other types.
            body.gravityScale = 0;
        }
        Frames(w, 3);
        // The bar lies flat over x -2..2, y -0.25..0.25, so this point is inside it now and
        // outside once it has moved.
        ASSERT_EQ(NameOf(p.OverlapPoint({1.5f, 0})), "Bar");

        // Moved and stood on end by game code: it now spans x 4.75..5.25, y 0..4.
        bar.transform().position({5, 2, 0});
        bar.transform().rotation(90);
        // Where no step is taken, the query itself has to pick up the changed transform first.
        if (c.stepFirst) {
            w.Step(kStep);
        }
        EXPECT_EQ(NameOf(p.OverlapPoint({5, 3.5f})), "Bar");
        // A bar moved but not turned would span x 3..7, y 1.75..2.25 and cover this point.
        EXPECT_EQ(p.OverlapPoint({6.5f, 2}), nullptr) << "still lying flat";
        EXPECT_EQ(p.OverlapPoint({1.5f, 0}), nullptr) << "still at its old place";
        // The step must not write the body's old place back over the transform that game code set.
        EXPECT_TRUE(Near(bar.transform().position().XY(), {5, 2}, 1e-5f));
    }
}

TEST_F(Physics2DTest, AChildOfAFallingBodyIsFoundWhereItsParentCarriedIt) {
    GameObject& crate = Box("Crate", {0, 10});
    crate.AddComponent<Rigidbody2D>();
    GameObject& handle = world.CreateObject("Handle", &crate.transform());
    handle.transform().localPosition({0, 2, 0});
    handle.AddComponent<CircleCollider2D>().radius = 0.25f;
    Frames(world, 25);
    // The handle has no Rigidbody2D of its own and moves only with its parent. It starts at y = 12
    // and 25 steps carry it down 1.275 m to about 10.7. Its radius is 0.25, so the old place must
    // be empty by then.
    const Vector2 handleAt = At(handle);
    ASSERT_LT(handleAt.y, 11.5f);
    EXPECT_EQ(NameOf(physics.OverlapPoint(handleAt)), "Handle");
    EXPECT_EQ(physics.OverlapPoint({0, 12}), nullptr);
}

TEST_F(Physics2DTest, ABodyAsleepOnGroundThatIsMovedAwayFalls) {
    GameObject& ground = Box("Ground", {0, 0}, {10, 1});
    GameObject& crate = Box("Crate", {0, 1});
    crate.AddComponent<Rigidbody2D>();
    Frames(world, 100);  // long enough for Box2D to put the resting crate to sleep
    const float resting = At(crate).y;

    // Nothing touches the sleeping crate itself. Moving the ground from under it has to wake it,
    // or it would hang in the air.
    ground.transform().position({100, 0});
    Frames(world, 10);
    EXPECT_NEAR(resting - At(crate).y, DiscreteFall(10), 0.02f);
}

// A scene whose bodies have all gone to sleep stays exactly as it lies, and one woken by game
// code, by a push or by a body made in it, moves from the next step on.
TEST_F(Physics2DTest, ASceneAtRestStaysPutAndAWokenBodyMovesAtOnce) {
    Box("Ground", {0, 0}, {10, 1});
    GameObject& crate = Box("Crate", {0, 1});
    Rigidbody2D& body = crate.AddComponent<Rigidbody2D>();
    GameObject& other = Box("Other", {3, 1});
    other.AddComponent<Rigidbody2D>();
    Frames(world, 100);  // long enough for Box2D to put both to sleep
    const Vector2 resting = At(crate);
    const Vector2 otherResting = At(other);
    Frames(world, 50);
    // Exact equality, since a sleeping body is not moved at all.
    EXPECT_EQ(At(crate), resting);
    EXPECT_EQ(At(other), otherResting);

    // Setting a velocity must wake the sleeping body. The other crate, which nothing disturbs, has
    // to stay exactly where it lay.
    body.velocity({2, 0});
    Frames(world, 1);
    EXPECT_GT(At(crate).x, resting.x);
    EXPECT_EQ(At(other), otherResting);

    // Made while the rest of the scene is at rest: five steps should bring it down about 0.059 m.
    GameObject& dropped = Box("Dropped", {-3, 5});
    dropped.AddComponent<Rigidbody2D>();
    Frames(world, 5);
    EXPECT_NEAR(5 - At(dropped).y, DiscreteFall(5), 0.02f);
}

// ---- objects that leave -------------------------------------------------------------------

TEST_F(Physics2DTest, AnObjectTakenAwayIsNeverHitAndLeavesNoBody) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& parent, GameObject& child)> takeAway;
        std::function<void(World&, GameObject& parent, GameObject& child)> bringBack;
    };
    const Case cases[] = {
        {"deactivated", [](World&, GameObject&, GameObject& child) { child.SetActive(false); },
         [](World&, GameObject&, GameObject& child) { child.SetActive(true); }},
        {"parent deactivated",
         [](World&, GameObject& parent, GameObject&) { parent.SetActive(false); },
         [](World&, GameObject& parent, GameObject&) { parent.SetActive(true); }},
        {"collider disabled",
         [](World&, GameObject&, GameObject& child) {
             child.GetComponent<BoxCollider2D>()->enabled(false);
         },
         [](World&, GameObject&, GameObject& child) {
             child.GetComponent<BoxCollider2D>()->enabled(true);
         }},
        {"destroyed", [](World& w, GameObject&, GameObject& child) { w.Destroy(child); }, nullptr},
        {"parent destroyed", [](World& w, GameObject& parent, GameObject&) { w.Destroy(parent); },
         nullptr},
        {"collider destroyed",
         [](World& w, GameObject&, GameObject& child) {
             w.Destroy(*child.GetComponent<BoxCollider2D>());
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Physics2D& p = engine::InstallPhysics(w);
        GameObject& parent = w.CreateObject("Parent");
        GameObject& child = w.CreateObject("Child", &parent.transform());
        child.transform().position({2, 0});
        child.AddComponent<BoxCollider2D>();
        w.Step(kStep);
        ASSERT_EQ(NameOf(p.OverlapPoint({2, 0})), "Child");
        ASSERT_EQ(p.BodyCount(), 1);

        c.takeAway(w, parent, child);
        // Asked before any step. A destroyed object is only removed at the end of the frame, yet
        // queries and the body count must already leave it out.
        EXPECT_EQ(p.OverlapPoint({2, 0}), nullptr) << "in the same frame";
        // The ray runs from the origin along x, straight at the child at (2, 0), so it misses only
        // if the child's shape is gone.
        EXPECT_FALSE(p.Raycast({0, 0}, {1, 0}));
        EXPECT_EQ(p.BodyCount(), 0);
        w.Step(kStep);
        EXPECT_EQ(p.OverlapPoint({2, 0}), nullptr);
        EXPECT_EQ(p.BodyCount(), 0);
        if (c.bringBack) {
            c.bringBack(w, parent, child);
            // Again without a step: coming back must take effect as promptly as leaving did.
            EXPECT_EQ(NameOf(p.OverlapPoint({2, 0})), "Child");
            EXPECT_EQ(p.BodyCount(), 1);
        }
    }
}

TEST_F(Physics2DTest, DestroyingMovingBodiesMidFallLeavesNothingBehind) {
    GameObject& crate = Box("Crate", {0, 10});
    crate.AddComponent<Rigidbody2D>();
    GameObject& ghost = world.CreateObject("Ghost");  // a body without any collider
    auto& ghostBody = ghost.AddComponent<Rigidbody2D>();
    Box("Ground", {0, 0}, {10, 1});
    Frames(world, 10);
    ASSERT_EQ(physics.BodyCount(), 3);
    // Ten steps give the ghost a speed of about -1.96, which shows that a body without a collider
    // is simulated too.
    ASSERT_LT(ghostBody.velocity().y, -1);

    const Vector2 lastSeen = At(crate);
    world.Destroy(crate);
    world.Destroy(ghost);
    Frames(world, 10);
    // Only the ground is left. Both the crate with its collider and the ghost without one must
    // give up their bodies.
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(physics.OverlapPoint(lastSeen), nullptr);
}

TEST_F(Physics2DTest, AnUnsimulatedBodyNeitherFallsNorIsHit) {
    GameObject& crate = Box("Crate", {0, 5});
    auto& body = crate.AddComponent<Rigidbody2D>();
    // Set before the first step, so the crate never takes part in the simulation until the flag is
    // turned on below.
    body.simulated = false;
    Frames(world, 20);
    EXPECT_EQ(At(crate), (Vector2{0, 5}));
    EXPECT_EQ(physics.OverlapPoint({0, 5}), nullptr);
    EXPECT_FALSE(physics.Raycast({-3, 5}, {1, 0}));

    body.simulated = true;
    EXPECT_EQ(NameOf(physics.OverlapPoint({0, 5})), "Crate");
    Frames(world, 10);
    // The fall is that of ten steps from rest, so the twenty frames spent unsimulated added no
    // speed.
    EXPECT_NEAR(5 - At(crate).y, DiscreteFall(10), 1e-4);
}

// Does without the fixture because the components must exist in the world before InstallPhysics is
// called.
TEST(Physics2DSetup, CollidersEnabledBeforeThePhysicsExistedAreTakenIn) {
    World world;
    GameObject& crate = world.CreateObject("Crate");
    crate.transform().position({0, 10});
    crate.AddComponent<BoxCollider2D>();
    crate.AddComponent<Rigidbody2D>();
    Physics2D& physics = engine::InstallPhysics(world);
    EXPECT_EQ(&engine::InstallPhysics(world), &physics) << "installed once";
    // The collider and the Rigidbody2D sit on one object and share one body.
    EXPECT_EQ(physics.BodyCount(), 1);
    Frames(world, 10);
    EXPECT_NEAR(10 - crate.transform().position().y, DiscreteFall(10), 1e-4);
}

// ---- determinism --------------------------------------------------------------------------

/// A tumbling pile of boxes and balls on a floor between two walls.
class Pile {
public:
    Pile() {
        engine::InstallPhysics(world_);
        Wall("Floor", {0, -1}, {20, 1});
        Wall("Left", {-6, 4}, {1, 12});
        Wall("Right", {6, 4}, {1, 12});
        // Four rows of six, each row shifted by 0.13 so that pieces do not balance squarely on
        // those below. Piece 8 is column 2 of row 1 and starts at x = -4.5 + 3.2 + 0.13 = -1.17, y
        // = 2.7.
        for (int i = 0; i < 24; ++i) {
            GameObject& piece = world_.CreateObject("Piece" + std::to_string(i));
            piece.transform().position(
                {-4.5f + static_cast<float>(i % 6) * 1.6f + 0.13f * static_cast<float>(i / 6),
                 1 + static_cast<float>(i / 6) * 1.7f});
            piece.transform().rotation(static_cast<float>(i) * 17);
            if (i % 2 == 0) {
                piece.AddComponent<BoxCollider2D>().size = {1, 0.6f};
            } else {
                piece.AddComponent<CircleCollider2D>().radius = 0.45f;
            }
            piece.AddComponent<Rigidbody2D>().mass = 1 + static_cast<float>(i % 3);
            pieces_.push_back(&piece);
        }
    }
    void Step() { world_.Step(kStep); }
    /// Every piece's place and rotation, bit for bit.
    std::vector<std::uint32_t> State() const {
        std::vector<std::uint32_t> bits;
        for (const GameObject* piece : pieces_) {
            const Vector3 p = piece->transform().position();
            bits.push_back(std::bit_cast<std::uint32_t>(p.x));
            bits.push_back(std::bit_cast<std::uint32_t>(p.y));
            bits.push_back(std::bit_cast<std::uint32_t>(piece->transform().rotation()));
        }
        return bits;
    }

private:
    // A collider without a Rigidbody2D is static, so the walls hold the pile without moving
    // themselves.
    void Wall(const std::string& name, Vector2 at, Vector2 size) {
        GameObject& wall = world_.CreateObject(name);
        wall.transform().position(at);
        wall.AddComponent<BoxCollider2D>().size = size;
    }
    World world_;
    // Points at objects created in world_, so it is usable only as long as the pile keeps that
    // world and destroys none of the pieces.
    std::vector<GameObject*> pieces_;
};

TEST(Physics2DDeterminism, TwoWorldsSteppedAlikeEndBitForBitAlike) {
    Pile first;
    Pile second;
    const std::vector<std::uint32_t> start = first.State();
    // In lock step, so that anything the two worlds might share would show.
    for (int i = 0; i < 300; ++i) {
        first.Step();
        second.Step();
    }
    const std::vector<std::uint32_t> end = first.State();
    EXPECT_EQ(end, second.State());
    // The pile did tumble: every piece fell and many turned.
    int turned = 0;
    // For the piece starting at i, i + 1 is its height and i + 2 its rotation. This guards against
    // a pile that never moved, for which the equality above would prove nothing.
    for (std::size_t i = 0; i < end.size(); i += 3) {
        EXPECT_NE(end[i + 1], start[i + 1]) << "piece " << i / 3 << " never fell";
        turned += end[i + 2] != start[i + 2] ? 1 : 0;
    }
    // 72 words are 24 pieces, so at least 13 must have turned.
    EXPECT_GT(turned, static_cast<int>(end.size() / 3) / 2);
}

}  // namespace
}  // namespace physicstest
