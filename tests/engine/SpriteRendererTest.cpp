/*
 * Checks the size a SpriteRenderer is drawn at, the reading and writing of its draw mode as a JSON
 * name, and the copying of presentation components from one object to another. The size and copy
 * tests work on objects created in an engine::World, while the draw mode test uses a bare renderer
 * and reaches the field through FieldsOf. The copy test sets fields on one object, instantiates it
 * and compares the copy's components with what was set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Describer.h"
#include "engine/FieldCodec.h"
#include "engine/ParticleSystem.h"
#include "engine/PresentationComponents.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "support/FieldsOf.h"

using engine::SpriteDrawMode;
using engine::SpriteRenderer;
using engine::Vector2;
using nlohmann::json;

namespace {

// Stands in where a field's Read needs a context but the field refers to nothing outside itself.
// Objects resolve to null, while a request for an asset throws and so shows up as a failure.
class NoContext : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string& path,
                                                      engine::AssetKind) override {
        throw engine::FieldError("no asset " + path);
    }
};

TEST(SpriteRenderers, DrawSizeIsTheSetSizeElseTheSpritesOwn) {
    // 200 x 100 pixels at 100 per unit: 2 x 1 world units.
    auto sprite = std::make_shared<engine::Sprite>("art/bomb.json", 200.0f, 100.0f, 100.0f);
    struct Case {
        bool withSprite;
        Vector2 size;
        Vector2 drawn;
        engine::SpriteDrawMode mode = engine::SpriteDrawMode::Simple;
    };
    // In Simple mode the set size counts when both axes are non-zero, otherwise the sprite's own
    // size is drawn, so {3, 0} gives {2, 1}. Sliced and Tiled take the size as it stands, zeros
    // included. Without a sprite the result is zero whatever the size.
    const Case cases[] = {
        {true, {0, 0}, {2, 1}},
        {true, {3, 0.5f}, {3, 0.5f}},
        {true, {3, 0}, {2, 1}},  // one axis left unset still reads as unset
        {false, {3, 4}, {0, 0}},
        {true, {3, 0}, {3, 0}, engine::SpriteDrawMode::Sliced},  // a retracted blade: nothing
        {true, {0, 0}, {0, 0}, engine::SpriteDrawMode::Tiled},
    };
    engine::World world;
    for (const Case& c : cases) {
        // A new object for each row, so no sprite or mode is left over from the row before.
        SpriteRenderer& renderer = world.CreateObject("R").AddComponent<SpriteRenderer>();
        if (c.withSprite) {
            renderer.sprite = sprite;
        }
        renderer.size = c.size;
        renderer.drawMode = c.mode;
        EXPECT_EQ(renderer.DrawSize(), c.drawn) << c.size.x << "," << c.size.y;
    }
}

TEST(SpriteRenderers, DrawModeIsReadAndWrittenByName) {
    SpriteRenderer renderer;
    FieldsOf fields(renderer);
    const auto* mode = fields.Find("drawMode");
    ASSERT_NE(mode, nullptr);
    NoContext context;
    // Simple comes last because it is the value that the rejected name below must leave in place.
    for (const char* name : {"Sliced", "Tiled", "Simple"}) {
        mode->Read(json(name), context);
        // Wrapping the name in std::string compares the text, not two pointers.
        EXPECT_EQ(engine::SpriteDrawModeName(renderer.drawMode), std::string(name));
        EXPECT_EQ(mode->Write(), json(name));
    }
    EXPECT_THROW(mode->Read(json("Stretched"), context), engine::FieldError);
    EXPECT_EQ(renderer.drawMode, SpriteDrawMode::Simple);
}

TEST(PresentationComponents, RegisteredTypesAreCopiedWithTheirFields) {
    engine::World world;
    engine::RegisterPresentationComponents(world.registry());
    for (const char* type : {"AudioSource", "ParticleSystem", "Animator", "SpriteRenderer"}) {
        EXPECT_TRUE(world.registry().Has(type)) << type;
    }
    engine::GameObject& original = world.CreateObject("Item");
    original.SetActive(false);
    auto& renderer = original.AddComponent<SpriteRenderer>();
    renderer.color = {1, 0, 0, 0.5f};
    renderer.flipX = true;
    renderer.sortingOrder = 7;
    renderer.drawMode = SpriteDrawMode::Tiled;
    auto& effect = original.AddComponent<engine::ParticleSystem>();
    effect.startColor = engine::Color::Black();
    effect.duration = 0.3f;
    effect.loop = false;
    original.AddComponent<engine::AudioSource>().pitch = 1.5f;
    original.AddComponent<engine::Animator>();

    engine::GameObject& copy = world.Instantiate(original);
    // An error logged while copying fails the test even if the components come out right.
    EXPECT_TRUE(world.log().Errors().empty());
    auto* copiedRenderer = copy.GetComponent<SpriteRenderer>();
    auto* copiedEffect = copy.GetComponent<engine::ParticleSystem>();
    auto* copiedSource = copy.GetComponent<engine::AudioSource>();
    // Fatal, because the pointers are dereferenced below.
    ASSERT_TRUE(copiedRenderer && copiedEffect && copiedSource);
    ASSERT_NE(copy.GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(copiedRenderer->color, renderer.color);
    EXPECT_TRUE(copiedRenderer->flipX);
    EXPECT_EQ(copiedRenderer->sortingOrder, 7);
    EXPECT_EQ(copiedRenderer->drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(copiedEffect->startColor, engine::Color::Black());
    EXPECT_FLOAT_EQ(copiedEffect->duration, 0.3f);
    EXPECT_FALSE(copiedEffect->loop);
    EXPECT_FLOAT_EQ(copiedSource->pitch, 1.5f);
}

}  // namespace
