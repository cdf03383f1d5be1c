/*
 * Checks that physics components can be filled from JSON values and copied from a template without
 * losing settings. Components are created by type name from the world's registry, their fields are
 * read and written back through FieldsOf, and the results are compared with the input. The copy
 * test goes further and queries the physics world, since the copied shape must also be in the
 * right place there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/Describer.h"
#include "engine/FieldCodec.h"
#include "support/FieldsOf.h"

namespace physicstest {
namespace {

// ---- content and copies -------------------------------------------------------------------

class NoContext : public engine::FieldContext {
public:
    // Finds no object, which suits these tests because their values are plain numbers, flags,
    // names and vectors.
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string&,
                                                      engine::AssetKind) override {
        // A field that asked for an asset would fail the test here instead of quietly reading
        // nothing.
        throw engine::FieldError("no assets here");
    }
};

TEST(Physics2DContent, EveryDesignerFieldIsReadAndWrittenThroughTheRegisteredType) {
    World world;
    // Must come before Create, which looks the types up by name.
    engine::RegisterPhysicsComponents(world.registry());
    struct Case {
        const char* type;
        nlohmann::json values;
    };
    const Case cases[] = {
        {"Rigidbody2D",
         {{"bodyType", "Kinematic"},
          {"gravityScale", 0.5},
          {"mass", 3},
          {"simulated", false},
          {"freezeRotation", true}}},
        {"BoxCollider2D", {{"isTrigger", true}, {"offset", {1, 2}}, {"size", {3, 4}}}},
        {"CircleCollider2D", {{"isTrigger", true}, {"offset", {1, 2}}, {"radius", 0.75}}},
        {"Camera", {{"orthographicSize", 7.5}}},
    };
    NoContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto component = world.registry().Create(c.type);
        ASSERT_NE(component, nullptr);
        EXPECT_STREQ(component->TypeName(), c.type);
        {
            // This view ends with its block. The values are then written out through a second view
            // of the same component, so they must have reached the component itself.
            FieldsOf fields(*component);
            for (const auto& [name, value] : c.values.items()) {
                const auto* field = fields.Find(name);
                ASSERT_NE(field, nullptr) << name;
                field->Read(value, context);
            }
        }
        FieldsOf again(*component);
        for (const auto& [name, value] : c.values.items()) {
            // Find needs no null check here: the loop above has already left the test if a name
            // was unknown.
            EXPECT_EQ(again.Find(name)->Write(), value) << name;
        }
    }
}

TEST(Physics2DContent, ABodyTypeIsReadAndWrittenByName) {
    Rigidbody2D body;
    FieldsOf fields(body);
    const auto* field = fields.Find("bodyType");
    ASSERT_NE(field, nullptr);
    NoContext context;
    // Ends on Dynamic, the value that the refused read below has to leave in place.
    for (const char* name : {"Kinematic", "Static", "Dynamic"}) {
        field->Read(name, context);
        EXPECT_EQ(field->Write(), name);
    }
    EXPECT_THROW(field->Read("Floating", context), engine::FieldError);
    EXPECT_EQ(body.bodyType, kDynamic) << "a refused value changes nothing";
}

TEST(Physics2DContent, ACopyOfAPrefabGetsItsOwnBodyWithTheSameSettings) {
    World world;
    engine::RegisterPhysicsComponents(world.registry());
    Physics2D& physics = engine::InstallPhysics(world);
    GameObject& prefab = world.CreateTemplate("Bomb");
    auto& box = prefab.AddComponent<BoxCollider2D>();
    box.size = {2, 1};
    box.offset = {1, 0};
    box.isTrigger = true;
    auto& body = prefab.AddComponent<Rigidbody2D>();
    body.bodyType = kKinematic;
    body.mass = 3;
    EXPECT_EQ(physics.BodyCount(), 0) << "a template is not in the scene";

    GameObject& copy = world.Instantiate(prefab, Vector3{10, 0, 0}, nullptr);
    EXPECT_EQ(physics.BodyCount(), 1);
    // The box is 2 wide and offset by 1, so at x = 10 the copy spans 10 to 12 and holds 10.5.
    // Without the offset it would span 9 to 11 and wrongly hold 9.5.
    EXPECT_EQ(physics.OverlapPoint({10.5f, 0}), copy.GetComponent<BoxCollider2D>());
    EXPECT_EQ(physics.OverlapPoint({9.5f, 0}), nullptr) << "the offset was copied";
    const auto* copied = copy.GetComponent<Rigidbody2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->bodyType, kKinematic);
    EXPECT_EQ(copied->mass, 3);
    EXPECT_TRUE(copy.GetComponent<BoxCollider2D>()->isTrigger);
    Frames(world, 10);
    // Compared exactly: ten frames may not move a kinematic body with no velocity at all.
    EXPECT_EQ(copy.transform().position(), (Vector3{10, 0, 0})) << "kinematic: gravity ignored";
}

}  // namespace
}  // namespace physicstest
