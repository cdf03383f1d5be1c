#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Describer.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "support/FieldsOf.h"

using engine::AudioSource;
using engine::World;
using enginetest::Recorder;

namespace {

class NoReferences : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string&,
                                                      engine::AssetKind) override {
        throw engine::FieldError("no assets here");
    }
};

/// A looping hum that plays from the moment it is enabled.
AudioSource& Hum(World& world) {
    engine::InstallAudio(world);
    AudioSource& hum = world.CreateObject("Hum").AddComponent<AudioSource>();
    hum.clip = std::make_shared<engine::AudioClip>("sounds/hum.json", 1.0f);
    hum.loop = true;
    hum.playOnAwake = true;
    hum.enabled(false);
    hum.enabled(true);
    world.Step(0.02);
    return hum;
}

std::vector<std::string> Events(const World& world) {
    std::vector<std::string> out;
    for (const auto& e : world.trace().Entries()) {
        out.push_back(e.event + " " + e.data.dump());
    }
    return out;
}

}  // namespace

TEST(Descriptor, WritingEnabledByNameRunsTheSameHooksAsTheSetter) {
    // The same looping sound switched off twice: once in code, once by name as content and the
    // runner do. Both must stop the sound and leave the same trace.
    World direct;
    AudioSource& a = Hum(direct);
    direct.trace().Clear();
    a.enabled(false);

    World byName;
    AudioSource& b = Hum(byName);
    byName.trace().Clear();
    NoReferences none;
    FieldsOf(b).Find("enabled")->Read(false, none);

    EXPECT_FALSE(b.enabled());
    EXPECT_FALSE(b.isPlaying());
    ASSERT_EQ(direct.trace().Count("sound.stop"), 1u);
    EXPECT_EQ(Events(byName), Events(direct));

    // And back on: the hum starts again through OnEnable.
    FieldsOf(b).Find("enabled")->Read(true, none);
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(byName.trace().Count("sound.play"), 1u);
}

TEST(Descriptor, IsBuiltOncePerTypeAndSharedByEveryComponentOfIt) {
    World world;
    std::vector<std::string> journal;
    Recorder& a = world.CreateObject("A").AddComponent<Recorder>(journal, "a");
    Recorder& b = world.CreateObject("B").AddComponent<Recorder>(journal, "b");
    EXPECT_EQ(&a.Descriptor(), &b.Descriptor());
    EXPECT_EQ(a.Descriptor().typeName(), "Recorder");
    // The base's fields come first, in the order they were listed.
    std::vector<std::string> names;
    for (const auto& f : a.Descriptor().Fields()) {
        names.push_back(f->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "label", "other", "peer", "number"}));
    EXPECT_NE(a.Descriptor().FindOperation("Ping"), nullptr);
    EXPECT_EQ(a.Descriptor().FindOperation("ping"), nullptr);
}

TEST(Descriptor, AMisspelledDelayedCallIsRefusedWhenItIsScheduled) {
    World world;
    std::vector<std::string> journal;
    Recorder& r = world.CreateObject("Clock").AddComponent<Recorder>(journal, "r");
    world.Step(0.02);

    r.Invoke("Pnig", 0.5f);
    // Told at once, naming the object, the component and the name; nothing is waiting.
    ASSERT_EQ(world.log().Errors().size(), 1u);
    const std::string error = world.log().Errors().front();
    EXPECT_NE(error.find("Clock"), std::string::npos) << error;
    EXPECT_NE(error.find("Recorder"), std::string::npos) << error;
    EXPECT_NE(error.find("Pnig"), std::string::npos) << error;
    EXPECT_FALSE(r.IsInvoking("Pnig"));

    // Nothing more is reported when it would have fallen due, and good calls still run.
    r.Invoke("Ping", 0.5f);
    world.Run(1.0, 0.02);
    EXPECT_EQ(world.log().Errors().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 1);
}

TEST(Descriptor, CopiesPairFieldsByNameAndTypeNotByPlace) {
    World world;
    world.registry().Add<Recorder>();
    std::vector<std::string> journal;
    engine::GameObject& original = world.CreateObject("Original");
    engine::GameObject& child = world.CreateObject("Child", &original.transform());
    Recorder& r = original.AddComponent<Recorder>(journal, "r");
    r.label = "kept";
    r.number = 7;
    r.other = &child;
    r.enabled(false);

    engine::GameObject& copy = world.Instantiate(original);
    auto* c = copy.GetComponent<Recorder>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->label, "kept");
    EXPECT_EQ(c->number, 7);
    EXPECT_FALSE(c->enabled());
    ASSERT_NE(c->other.Get(), nullptr);
    EXPECT_NE(c->other.Get(), &child);  // inside the copied tree: the copy's child
    EXPECT_EQ(c->other->name(), "Child");
}

namespace {

class Early : public engine::Component {
    ENGINE_COMPONENT(Early)
};
class Late : public engine::Component {
    ENGINE_COMPONENT(Late)
};

}  // namespace

TEST(FindByType, FindsATypeWhoseFirstComponentArrivesAfterAnEarlierQuestion) {
    // Each type's listing is numbered when it is first made, not when its first component
    // joins a scene: a type numbered early may join late, after a question about it.
    World world;
    Early probe;
    (void)probe.Descriptor();  // numbered before Late
    world.CreateObject("late").AddComponent<Late>();
    EXPECT_EQ(world.FindObjectOfType<Early>(), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<Early>().empty());

    Early& early = world.CreateObject("early").AddComponent<Early>();
    EXPECT_EQ(world.FindObjectOfType<Early>(), &early);
    EXPECT_EQ(world.FindObjectsOfType<Early>(), std::vector<Early*>{&early});
    EXPECT_EQ(world.FindObjectsOfType<engine::Component>().size(), 2u);
}
