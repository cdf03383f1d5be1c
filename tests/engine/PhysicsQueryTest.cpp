/*
 * Checks what point and ray queries report about colliders: which one, in what order, where and
 * how far away. Shapes are placed through the fixture's helpers or in a world of their own, and
 * most expected answers are plain geometry on boxes and circles. Queries are often made with no
 * step since the last change, so they must see the current shapes rather than those of the last
 * step. Misses are compared as empty names through NameOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// ---- point queries ------------------------------------------------------------------------

TEST_F(Physics2DTest, PointQueriesFindTheTopMostColliderUnderThePoint) {
    Box("Wide", {0, 0}, {2, 2});
    // Made a trigger to show that point queries find triggers too.
    Circle("Sensor", {3, 0}).GetComponent<CircleCollider2D>()->isTrigger = true;
    Box("Over", {0.5f, 0});  // created last: on top where it overlaps Wide

    struct Case {
        Vector2 point;
        const char* top;
        std::vector<std::string> all;
    };
    // Wide spans -1 to 1 on both axes; Over spans x 0 to 1 and y -0.5 to 0.5. So (0.5, 0) lies in
    // both, while (0.5, 0.9) is above Over. The point (3.4, 0.4) is 0.57 from the circle's centre,
    // beyond its radius of 0.5.
    const Case cases[] = {
        {{-0.8f, 0}, "Wide", {"Wide"}},
        {{0.5f, 0}, "Over", {"Over", "Wide"}},
        {{0.5f, 0.9f}, "Wide", {"Wide"}},
        {{3.4f, 0}, "Sensor", {"Sensor"}},
        {{3.4f, 0.4f}, "", {}},  // inside the circle's bounding box, outside the circle
        {{1.1f, 0}, "", {}},
        {{10, 10}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(NameOf(physics.OverlapPoint(c.point)), c.top);
        std::vector<std::string> all;
        // The order is compared as well as the content: the topmost collider comes first.
        for (Collider2D* collider : physics.OverlapPointAll(c.point)) {
            all.push_back(NameOf(collider));
        }
        EXPECT_EQ(all, c.all);
    }
}

TEST_F(Physics2DTest, ShapesFollowTheirObjectsScaleOffsetAndRotation) {
    struct Case {
        const char* name;
        bool circle;
        Vector2 size;  // a circle's radius is size.x
        Vector2 offset;
        Vector3 parentScale;
        Vector3 scale;
        float rotation;
        Vector2 inside;
        Vector2 outside;
    };
    const Vector3 one = Vector3::One();
    // Scale applies to size and offset. A width of 1 at scale 3 reaches x = 1.5, and an offset of
    // 1 becomes 3, putting the box at 1.5 to 4.5. Scale -1 turns offset 2 into -2, and a quarter
    // turn takes (2, 0) to (0, 2). A circle takes the larger axis scale: radius 0.5 at (1, 3)
    // becomes 1.5, so (1.4, 0) is inside and (1.1, 1.1), at 1.56, is not.
    const Case cases[] = {
        {"box stretched", false, {1, 1}, {}, one, {3, 1, 1}, 0, {1.4f, 0}, {0, 0.6f}},
        {"box under a scaled parent",
         false,
         {1, 1},
         {},
         {2, 2, 1},
         one,
         0,
         {0.9f, 0.9f},
         {1.1f, 0}},
        {"box offset", false, {1, 1}, {2, 0}, one, one, 0, {2, 0}, {0, 0}},
        {"offset stretched too", false, {1, 1}, {1, 0}, one, {3, 1, 1}, 0, {3, 0}, {1, 0}},
        {"offset mirrored", false, {1, 1}, {2, 0}, one, {-1, 1, 1}, 0, {-2, 0}, {2, 0}},
        {"box stood on end", false, {4, 0.5f}, {}, one, one, 90, {0, 1.5f}, {1.5f, 0}},
        {"offset turned", false, {1, 1}, {2, 0}, one, one, 90, {0, 2}, {2, 0}},
        {"circle", true, {0.5f, 0}, {}, one, one, 0, {0.3f, 0.3f}, {0.4f, 0.4f}},
        {"circle stretched stays round",
         true,
         {0.5f, 0},
         {},
         one,
         {1, 3, 1},
         0,
         {1.4f, 0},
         {1.1f, 1.1f}},
        {"circle under a scaled parent",
         true,
         {0.5f, 0},
         {1, 0},
         {2, 2, 1},
         one,
         0,
         {2.9f, 0},
         {1.1f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, so a shape from an earlier row cannot answer the query.
        World w;
        Physics2D& p = engine::InstallPhysics(w);
        GameObject& parent = w.CreateObject("Parent");
        parent.transform().localScale(c.parentScale);
        GameObject& object = w.CreateObject("Shape", &parent.transform());
        object.transform().localScale(c.scale);
        object.transform().localRotation(c.rotation);
        if (c.circle) {
            auto& circle = object.AddComponent<CircleCollider2D>();
            circle.radius = c.size.x;
            circle.offset = c.offset;
        } else {
            auto& box = object.AddComponent<BoxCollider2D>();
            box.size = c.size;
            box.offset = c.offset;
        }
        EXPECT_EQ(NameOf(p.OverlapPoint(c.inside)), "Shape");
        EXPECT_EQ(p.OverlapPoint(c.outside), nullptr);
    }
}

TEST_F(Physics2DTest, ShapesChangedAtRunTimeArePickedUp) {
    GameObject& panel = Box("Panel", {0, 0});
    auto& box = *panel.GetComponent<BoxCollider2D>();
    ASSERT_EQ(physics.OverlapPoint({1.5f, 0}), nullptr);

    // The half width grows from 0.5 to 2. The query follows without a step and must already use
    // the new size.
    box.size = {4, 1};
    EXPECT_EQ(NameOf(physics.OverlapPoint({1.5f, 0})), "Panel");

    // A pop-up growing from nothing: no shape at zero scale, and none of it left behind.
    panel.transform().localScale({0, 0, 1});
    // Steps with the shape gone, so the simulation too has to cope with a collider of zero size.
    world.Step(kStep);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(physics.Raycast({-5, 0}, {1, 0}));
    // The size is still 4 by 1, so at half scale the box reaches x = 1: 0.9 is inside and 1.1
    // outside.
    panel.transform().localScale({0.5f, 0.5f, 1});
    EXPECT_EQ(NameOf(physics.OverlapPoint({0.9f, 0})), "Panel");
    EXPECT_EQ(physics.OverlapPoint({1.1f, 0}), nullptr);
}

TEST_F(Physics2DTest, ATriggerSwitchedOnAtRunTimeLetsBodiesThrough) {
    GameObject& ground = Box("Ground", {0, 0}, {10, 1});
    GameObject& crate = Box("Crate", {0, 3});
    crate.AddComponent<Rigidbody2D>();
    Frames(world, 100);
    // The ground's top is at 0.5 and the crate's half height is 0.5, so it rests with its centre
    // near 1. The test needs it at rest before the ground changes.
    ASSERT_NEAR(At(crate).y, 1.0f, 0.03f);

    ground.GetComponent<BoxCollider2D>()->isTrigger = true;
    Frames(world, 50);
    // One more second is enough to fall several metres, so a crate still held up is easy to tell
    // apart.
    EXPECT_LT(At(crate).y, -1);
    EXPECT_EQ(NameOf(physics.OverlapPoint({4, 0})), "Ground") << "a trigger is still met";
}

// ---- rays ---------------------------------------------------------------------------------

class Physics2DRayTest : public Physics2DTest {
protected:
    // Along the x axis Near spans 2.5 to 3.5 and Far 5.5 to 6.5. The sensor's lowest point is (0,
    // 2.5), clear of rays along x.
    void SetUp() override {
        Box("Near", {3, 0});
        Box("Far", {6, 0});
        Circle("Sensor", {0, 3}).GetComponent<CircleCollider2D>()->isTrigger = true;
    }
};

TEST_F(Physics2DRayTest, ARayMeetsTheNearestColliderAlongIt) {
    constexpr float kEndless = Physics2D::kInfinity;
    struct Case {
        const char* name;
        Vector2 origin;
        Vector2 direction;
        float distance;
        const char* hit;
        Vector2 point;
        float hitDistance;
    };
    // Distances are in world units whatever the length of the direction. The slanted ray rises 2.5
    // while crossing 2.5, so it travels 2.5 * 1.414 = 3.54. A ray that starts inside a shape hits
    // it at its origin with distance 0. A zero direction turns the query into a point test, and
    // the distance then makes no difference.
    const Case cases[] = {
        {"along x", {0, 0}, {1, 0}, kEndless, "Near", {2.5f, 0}, 2.5f},
        {"direction not of unit length", {0, 0}, {2, 0}, kEndless, "Near", {2.5f, 0}, 2.5f},
        {"too short", {0, 0}, {1, 0}, 2, "", {}, 0},
        {"just long enough", {0, 0}, {1, 0}, 2.6f, "Near", {2.5f, 0}, 2.5f},
        {"away from everything", {0, 0}, {-1, 0}, kEndless, "", {}, 0},
        {"from the far side", {10, 0}, {-1, 0}, kEndless, "Far", {6.5f, 0}, 3.5f},
        {"between them, backwards", {4.5f, 0}, {-1, 0}, kEndless, "Near", {3.5f, 0}, 1},
        {"slanted", {0, -2.5f}, {1, 1}, kEndless, "Near", {2.5f, 0}, 2.5f * 1.41421356f},
        {"a trigger counts", {0, 0}, {0, 1}, kEndless, "Sensor", {0, 2.5f}, 2.5f},
        {"starting inside", {3.2f, 0.1f}, {1, 0}, kEndless, "Near", {3.2f, 0.1f}, 0},
        {"point test", {3, 0}, {0, 0}, 0, "Near", {3, 0}, 0},
        {"point test, endless", {6.2f, 0.3f}, {0, 0}, kEndless, "Far", {6.2f, 0.3f}, 0},
        {"point test on nothing", {4.5f, 0}, {0, 0}, 0, "", {}, 0},
        {"zero distance", {0, 0}, {1, 0}, 0, "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaycastHit2D hit = physics.Raycast(c.origin, c.direction, c.distance);
        EXPECT_EQ(NameOf(hit.collider), c.hit);
        // The hit's truth value must agree with whether a name was expected, the empty name
        // standing for a miss.
        EXPECT_EQ(static_cast<bool>(hit), *c.hit != '\0');
        // Point and distance are compared only for a hit; the rows for misses hold mere
        // placeholders there.
        if (hit) {
            EXPECT_TRUE(Near(hit.point, c.point, 1e-4f));
            EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4);
        }
    }
}

TEST_F(Physics2DRayTest, RaycastNonAllocFillsNearestFirstUpToTheRoomGiven) {
    struct Case {
        std::size_t room;
        std::vector<std::string> names;
    };
    const Case cases[] = {{0, {}}, {1, {"Near"}}, {2, {"Near", "Far"}}, {4, {"Near", "Far"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room for " << c.room);
        RaycastHit2D untouched;
        // A mark no real hit can carry, so slots beyond the returned count can be shown to be left
        // alone.
        untouched.distance = -1;
        std::vector<RaycastHit2D> results(c.room, untouched);
        // The size of the vector is the room given. With no room the result is 0, although two
        // colliders lie on the ray.
        const int count = physics.RaycastNonAlloc({0, 0}, {1, 0}, results);
        ASSERT_EQ(count, static_cast<int>(c.names.size()));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(NameOf(results[static_cast<std::size_t>(i)].collider), c.names[i]);
        }
        if (count >= 2) {
            EXPECT_NEAR(results[0].distance, 2.5f, 1e-4);
            // The far box begins at 5.5; the distance is from the origin of the ray, not from the
            // first hit.
            EXPECT_NEAR(results[1].distance, 5.5f, 1e-4);
        }
        for (std::size_t i = static_cast<std::size_t>(count); i < results.size(); ++i) {
            EXPECT_EQ(results[i].collider, nullptr);
            EXPECT_EQ(results[i].distance, -1);
        }
    }
    std::vector<RaycastHit2D> short_(4);
    // There is room for four, but the distance of 4 reaches only Near at 2.5, not Far at 5.5.
    EXPECT_EQ(physics.RaycastNonAlloc({0, 0}, {1, 0}, short_, 4), 1);
}

}  // namespace
}  // namespace physicstest
