/*
 * Writes small JSON files into a temporary content folder, loads them and checks what appears in
 * the world or which error comes back. The good cases cover scenes, prefabs, the build list and
 * lists of records, following each reference from its text path to the object it ends up at. The
 * bad cases share one table and one test, which expects a ContentError naming the file, the place
 * in it and the reason, and a world left empty. A scene pulls in its assets and prefabs through
 * component fields, so an error may name a file other than the scene.
 */
#include "ContentFixture.h"
#include "engine/ContentError.h"
#include "engine/ContentScenes.h"
#include "support/CaseNames.h"

using engine::ContentError;
using engine::GameObject;
using enginetest::AssetHolder;
using enginetest::ContentFixture;
using enginetest::Recorder;

namespace {

// At 100 pixels per unit these 200 x 100 pixels make a sprite of 2 x 1 world units.
const char* kArt = R"({"width": 200, "height": 100, "pixelsPerUnit": 100, "shapes": []})";
const char* kSound = R"({"duration": 0.25, "voices": []})";

}  // namespace

class ContentLoading : public ContentFixture {};

TEST_F(ContentLoading, BuildsHierarchyFieldsReferencesAndAssets) {
    Write("art/gun.json", kArt);
    Write("sounds/shot.json", kSound);
    // Gun refers to an object in another root's tree, so its paths have to be looked up from the
    // top of the scene. Panel is inactive and must still be found. Both entries of "sounds" name
    // the same file as "sound", to show that an asset is shared.
    Write("scenes/Main.json", R"({"objects": [
        {"name": "Canvas", "tag": "UI", "position": [1, 2], "scale": 2, "children": [
            {"name": "Panel", "active": false, "rotation": 90, "components": [
                {"type": "Recorder", "fields": {"label": "panel", "number": 7}}]}]},
        {"name": "Gun", "components": [
            {"type": "Recorder", "enabled": false,
             "fields": {"other": "Canvas/Panel", "peer": "Canvas/Panel"}},
            {"type": "AssetHolder", "fields": {"sprite": "art/gun.json",
             "sound": "sounds/shot.json", "sounds": ["sounds/shot.json", "sounds/shot.json"],
             "tint": "#FF800080", "values": [0.5, 1], "rate": 600, "flag": true}}]}]})");
    loader_->BuildScene("scenes/Main.json");

    GameObject* canvas = world_.FindPath("Canvas");
    GameObject* panel = world_.FindPath("Canvas/Panel");
    GameObject* gun = world_.FindPath("Gun");
    ASSERT_TRUE(canvas && panel && gun);
    EXPECT_EQ(canvas->tag(), "UI");
    // Two numbers are enough for a position; z then stays 0.
    EXPECT_EQ(canvas->transform().localPosition(), (engine::Vector3{1, 2, 0}));
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(canvas->transform().localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().localRotation(), 90);
    EXPECT_EQ(panel->GetComponent<Recorder>()->number, 7);

    auto* gunRecorder = gun->GetComponent<Recorder>();
    EXPECT_FALSE(gunRecorder->enabled());
    // Both fields hold the same text, "Canvas/Panel". The type of the field decides what it
    // becomes: the object itself for other, the Recorder on that object for peer.
    EXPECT_EQ(gunRecorder->other.Get(), panel);
    EXPECT_EQ(gunRecorder->peer.Get(), panel->GetComponent<Recorder>());

    auto* holder = gun->GetComponent<AssetHolder>();
    ASSERT_TRUE(holder->sprite && holder->sound);
    EXPECT_EQ(holder->sprite->worldSize(), (engine::Vector2{2, 1}));
    EXPECT_FLOAT_EQ(holder->sound->length(), 0.25f);
    // The name comes from the file name, without its folder and extension.
    EXPECT_EQ(holder->sound->name(), "shot");
    EXPECT_EQ(holder->sounds.size(), 2u);
    EXPECT_EQ(holder->sounds[0], holder->sound);  // one asset, loaded once
    // The colour is written as red, green, blue, alpha in hexadecimal. In "#FF800080" both green
    // and alpha are 80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(holder->tint.g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(holder->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(holder->values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(world_.TemplateCount(), 0u);
}

TEST_F(ContentLoading, PrefabIsATemplateCopiedByInstantiate) {
    // Inside a prefab, paths start at its root: "Muzzle" is a child of Pistol, and "." is Pistol
    // itself.
    Write("prefabs/pistol.json", R"({"root": {"name": "Pistol", "components": [
        {"type": "Recorder", "fields": {"other": "Muzzle", "peer": "."}}],
        "children": [{"name": "Muzzle", "position": [0.5, 0]}]}})");
    Write("scenes/Main.json", R"({"objects": [{"name": "Catalogue", "components": [
        {"type": "AssetHolder", "fields": {"prefab": "prefabs/pistol.json"}}]}]})");
    loader_->BuildScene("scenes/Main.json");
    auto* holder = world_.FindPath("Catalogue")->GetComponent<AssetHolder>();
    ASSERT_TRUE(holder->prefab);
    EXPECT_EQ(world_.FindPath("Pistol"), nullptr);  // a template is not in the scene

    // The copy's references have to point into the copy. If they were taken over unchanged, they
    // would still lead to the template's Muzzle and Recorder.
    GameObject& copy = world_.Instantiate(*holder->prefab->root());
    auto* recorder = copy.GetComponent<Recorder>();
    EXPECT_EQ(recorder->other.Get(), &copy.transform().Find("Muzzle")->gameObject());
    EXPECT_EQ(recorder->peer.Get(), recorder);
    EXPECT_EQ(world_.FindPath("Pistol"), &copy);
    EXPECT_TRUE(recorder->isActiveAndEnabled());
}

TEST_F(ContentLoading, BuildListGivesScenesByIndexAndName) {
    // The position in the list is the scene's index, so Menu is 0 and Play is 1.
    Write("build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"},
                                      {"name": "Play", "file": "scenes/Play.json"}]})");
    Write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    Write("scenes/Play.json", R"({"objects": [{"name": "PlayRoot"}]})");
    // Has to come after the files are written, because the constructor already reads build.json.
    auto scenes = std::make_shared<engine::ContentScenes>(*loader_);
    scenes->CheckAll();
    // Checking the scenes must not leave any of their objects in the world.
    EXPECT_EQ(world_.ObjectCount(), 0u);
    world_.SetSceneSource(scenes);
    world_.LoadScene("Play");
    EXPECT_NE(world_.FindPath("PlayRoot"), nullptr);
    // Loading a scene replaces the one before it, so PlayRoot has to be gone afterwards.
    world_.LoadScene(0);
    EXPECT_NE(world_.FindPath("MenuRoot"), nullptr);
    EXPECT_EQ(world_.FindPath("PlayRoot"), nullptr);
}

// One broken scene and the error it must cause. The title also serves as the test's name, so
// titles have to stay distinct.
struct BadContent {
    const char* what;
    const char* scene;       // the scene file's text
    // Differs from the scene when the fault lies inside an asset or prefab the scene uses. A path
    // that cannot be accepted or found is blamed on the scene, at the field that holds it.
    const char* file;        // the file the error must name
    // Keys and list positions joined by slashes, counting from 0: "/objects/0/components/0/type"
    // is the type of the first object's first component. It is empty when the error concerns the
    // file as a whole, such as text that is not JSON or a missing top-level key.
    const char* jsonPath;    // where in it
    const char* reasonPart;  // a fragment of the reason
};

// Runs once for each row of kBadContent. In "whole number too big", 3000000000 is above
// 2147483647, the largest signed 32-bit value. In "bad list item" the path stops at the field and
// the reason carries the position, "[1]", because "x" is the second item. In "good objects before
// a bad one", A and A1 are well formed and the error lies at "/objects/1/scale", so the whole
// scene has to be refused for its second object.
class MalformedContent : public ContentFixture, public ::testing::WithParamInterface<BadContent> {};

TEST_P(MalformedContent, IsRefusedWholeWithFilePathAndReason) {
    const BadContent& c = GetParam();
    // The same supporting files are written for each row, so a row only has to give the scene that
    // refers to them.
    Write("art/good.json", kArt);
    Write("art/nowidth.json", R"({"height": 10})");
    Write("sounds/good.json", kSound);
    // Loading this prefab asks for the same prefab again. The loader has to notice the circle and
    // report it at the inner field instead of going round without end.
    Write("prefabs/self.json", R"({"root": {"name": "Loop", "components": [
        {"type": "AssetHolder", "fields": {"prefab": "prefabs/self.json"}}]}})");
    Write("prefabs/broken.json", R"({"root": {"name": "B", "components": [{"type": "Nope"}]}})");
    // A real file beside the content folder, named after it so parallel runs do not share it.
    const auto outside = root_.parent_path() / (root_.filename().string() + "-outside.json");
    std::ofstream(outside) << kArt;
    std::error_code ec;
    // The link's own path is relative and has no "..", so the text of the path does not give it
    // away; only its target lies outside the folder. The error code keeps a failure here from
    // being thrown.
    std::filesystem::create_symlink(outside, root_ / "art/link.json", ec);
    Write("scenes/S.json", c.scene);

    try {
        loader_->BuildScene("scenes/S.json");
        FAIL() << c.what << ": accepted";
    } catch (const ContentError& e) {
        // File and path must match exactly, while the reason is searched for a fragment, so its
        // wording can change around that part. An exception of another type is not caught here and
        // fails the test.
        EXPECT_EQ(e.file(), c.file) << c.what;
        EXPECT_EQ(e.jsonPath(), c.jsonPath) << c.what;
        EXPECT_NE(e.reason().find(c.reasonPart), std::string::npos)
            << c.what << ": reason was \"" << e.reason() << "\"";
        EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos);
    }
    // Refusal is all or nothing: objects described before the faulty place must not stay in the
    // world either.
    EXPECT_EQ(world_.ObjectCount(), 0u) << c.what;
    std::filesystem::remove(outside, ec);
}

// clang-format off
const BadContent kBadContent[] = {
    {"not JSON", "{\"objects\": [", "scenes/S.json", "", "not valid JSON"},
    {"number beyond a double", R"({"objects": [{"name": "A", "rotation": 1E2024}]})", "scenes/S.json", "", "number out of range"},
    {"not an object", "[]", "scenes/S.json", "", "expected a scene"},
    {"no objects", "{}", "scenes/S.json", "", "missing \"objects\""},
    {"unknown top key", R"({"objects": [], "extra": 1})", "scenes/S.json", "/extra", "unknown key"},
    {"objects not a list", R"({"objects": {}})", "scenes/S.json", "/objects", "expected a list"},
    {"object without name", R"({"objects": [{}]})", "scenes/S.json", "/objects/0", "missing \"name\""},
    {"name with slash", R"({"objects": [{"name": "a/b"}]})", "scenes/S.json", "/objects/0/name", "no \"/\""},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "scenes/S.json", "/objects/0/colour", "unknown key"},
    {"short position", R"({"objects": [{"name": "A", "position": [1]}]})", "scenes/S.json", "/objects/0/position", "list of 2 to 3 numbers"},
    {"children not a list", R"({"objects": [{"name": "A", "children": 3}]})", "scenes/S.json", "/objects/0/children", "expected a list"},
    {"bad child deep down", R"({"objects": [{"name": "A", "children": [{"name": "B", "active": "yes"}]}]})", "scenes/S.json", "/objects/0/children/0/active", "expected true or false"},
    {"component without type", R"({"objects": [{"name": "A", "components": [{}]}]})", "scenes/S.json", "/objects/0/components/0", "missing \"type\""},
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Laser"}]}]})", "scenes/S.json", "/objects/0/components/0/type", "unknown component type \"Laser\""},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"nope": 1}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/nope", "Recorder has no field \"nope\""},
    {"text for a number", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"rate": "fast"}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/rate", "expected a number"},
    {"fraction for a whole number", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"number": 1.5}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/number", "expected a whole number"},
    {"whole number too big", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"number": 3000000000}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/number", "32-bit"},
    {"colour out of range", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"tint": [2, 0, 0]}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/tint", "0..1"},
    {"bad list item", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"values": [1, "x"]}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/values", "[1]: expected a number"},
    {"reference to nothing", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"other": "Ghost"}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/other", "no object at \"Ghost\""},
    {"reference to object without the component", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"peer": "B"}}]}, {"name": "B"}]})", "scenes/S.json", "/objects/0/components/0/fields/peer", "has no Recorder"},
    {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"sprite": "art/none.json"}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/sprite", "no file"},
    {"parent folder in asset path", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"sprite": "../outside.json"}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/sprite", "\"..\""},
    {"absolute asset path", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"sprite": "/etc/passwd"}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/sprite", "relative path"},
    {"link out of the folder", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"sprite": "art/link.json"}}]}]})", "scenes/S.json", "/objects/0/components/0/fields/sprite", "outside the content folder"},
    {"wrong kind of file", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"sound": "art/good.json"}}]}]})", "art/good.json", "", "missing \"duration\""},
    {"broken art file", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"sprite": "art/nowidth.json"}}]}]})", "art/nowidth.json", "", "missing \"width\""},
    {"prefab that contains itself", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"prefab": "prefabs/self.json"}}]}]})", "prefabs/self.json", "/root/components/0/fields/prefab", "contains itself"},
    {"broken prefab", R"({"objects": [{"name": "A", "components": [{"type": "AssetHolder", "fields": {"prefab": "prefabs/broken.json"}}]}]})", "prefabs/broken.json", "/root/components/0/type", "unknown component type"},
    {"good objects before a bad one", R"({"objects": [{"name": "A", "children": [{"name": "A1"}]}, {"name": "B", "scale": "big"}]})", "scenes/S.json", "/objects/1/scale", "expected a list"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, MalformedContent, ::testing::ValuesIn(kBadContent),
                         [](const ::testing::TestParamInfo<BadContent>& info) {
                             // The titles contain spaces, which test names may not, so they go
                             // through TestNameOf first.
                             return TestNameOf(info.param.what);
                         });

// A and its child B are well formed and come before the unknown component on C. Neither ordinary
// objects nor templates may remain from them once the error is thrown.
TEST_F(ContentLoading, RefusedFileLeavesNoTemplatesBehind) {
    Write("scenes/S.json", R"({"objects": [{"name": "A", "children": [{"name": "B"}]},
                                          {"name": "C", "components": [{"type": "Nope"}]}]})");
    EXPECT_THROW(loader_->BuildScene("scenes/S.json"), ContentError);
    EXPECT_EQ(world_.TemplateCount(), 0u);
    EXPECT_EQ(world_.ObjectCount(), 0u);
}

// The lists are, in turn, a number in place of the list, an entry without a file, two entries with
// the same name, and text that is not JSON. Constructing ContentScenes is enough to get the error;
// no scene has to be loaded.
TEST_F(ContentLoading, MalformedBuildListIsRefused) {
    const char* lists[] = {
        R"({"scenes": 1})", R"({"scenes": [{"name": "A"}]})",
        R"({"scenes": [{"name": "A", "file": "a"}, {"name": "A", "file": "b"}]})", "nonsense"};
    for (const char* list : lists) {
        // Write replaces the file's contents, so each round sees only its own list.
        Write("build.json", list);
        EXPECT_THROW(engine::ContentScenes scenes(*loader_), ContentError) << list;
    }
}

namespace {
// A plain record, not a component: it is not registered, and its fields are described with
// BasicDescriber<Choice>. That is enough for a component to hold a list of them as one field.
struct Choice {
    engine::Ref<engine::GameObject> target;
    // Keeps this value when a record in the file leaves the key out, as the second choice in the
    // test below does.
    bool free = false;
    static void Describe(engine::BasicDescriber<Choice>& d) {
        d.Field("target", &Choice::target).Field("free", &Choice::free);
    }
};
class Chooser : public engine::Component {
    ENGINE_COMPONENT(Chooser)
public:
    std::vector<Choice> choices;
    static void Describe(engine::Describer& d) {
        Component::Describe(d);
        d.Field("choices", &Chooser::choices);
    }
};
}  // namespace

TEST_F(ContentLoading, RecordsAreReadByTheirOwnFieldsAndCopiedWithRemapping) {
    // The fixture registers only its own two components. Without this line the prefab would be
    // refused for an unknown component type.
    world_.registry().Add<Chooser>();
    // The first choice points at the child A and the second at the prefab's root, so both kinds of
    // path are tried inside a record.
    Write("prefabs/menu.json", R"({"root": {"name": "Menu", "components": [
        {"type": "Chooser", "fields": {"choices": [{"target": "A", "free": true}, {"target": "."}]}}],
        "children": [{"name": "A"}]}})");
    Write("scenes/S.json", R"({"objects": [{"name": "Holder", "components": [
        {"type": "AssetHolder", "fields": {"prefab": "prefabs/menu.json"}}]}]})");
    loader_->BuildScene("scenes/S.json");
    const auto& prefab = world_.FindPath("Holder")->GetComponent<AssetHolder>()->prefab;
    GameObject& copy = world_.Instantiate(*prefab->root());
    const auto& choices = copy.GetComponent<Chooser>()->choices;
    ASSERT_EQ(choices.size(), 2u);
    // References inside records in a list have to be redirected to the copy too, not just those
    // held directly by a component.
    EXPECT_EQ(choices[0].target.Get(), &copy.transform().Find("A")->gameObject());
    EXPECT_TRUE(choices[0].free);
    EXPECT_EQ(choices[1].target.Get(), &copy);
    EXPECT_FALSE(choices[1].free);

    // The number 1 does not pass for true: a flag has to be written as true or false.
    Write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [
        {"type": "Chooser", "fields": {"choices": [{"free": 1}]}}]}]})");
    try {
        loader_->BuildScene("scenes/Bad.json");
        FAIL();
    } catch (const ContentError& e) {
        // The path ends at the component's field. The place inside the list is given in the reason
        // instead, where "[0]: free:" means the key "free" of the first record.
        EXPECT_EQ(e.jsonPath(), "/objects/0/components/0/fields/choices");
        EXPECT_NE(e.reason().find("[0]: free: expected true or false"), std::string::npos)
            << e.reason();
    }
}
