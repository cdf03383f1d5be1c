/*
 * Checks that a line of text can name a field or an operation in a world, and that using the name
 * reaches the right target or fails with an exact message. TargetPath::Parse splits the text
 * first; ResolveField or CallTarget then looks the result up in the world. The parse tests need no
 * world, while the lookup tests get a small one from their fixture. The level variable outlives
 * that world, so it is put back before each lookup test. One table lists texts that fail in
 * parsing, the other texts that parse but name nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "engine/FieldCodec.h"
#include "engine/StaticFields.h"
#include "engine/TargetPath.h"
#include "support/CaseNames.h"

using engine::TargetPath;
using enginetest::Recorder;

namespace {

// The registered static field refers to this variable itself, so a write through
// "TargetTest.Level" shows up here.
int gLevel = 7;

// Enough for the plain numbers, strings and flags written here. A write that asked for an asset
// would throw.
class NoReferences : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string&,
                                                      engine::AssetKind) override {
        throw engine::FieldError("no assets here");
    }
};

/// Canvas/Panel holds a Recorder; an inactive Sleeper holds another one, made first, so the
/// first live Recorder is the panel's; a static "TargetTest.Level".
class TargetWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs again for each test, with the same name and variable. The reset matters because an
        // earlier test may have left another value, such as 2.
        engine::StaticFields::RegisterVariable("TargetTest.Level", gLevel);
        gLevel = 7;
        engine::GameObject& sleeper = world.CreateObject("Sleeper");
        sleeper.AddComponent<Recorder>().label = "asleep";
        sleeper.SetActive(false);
        engine::GameObject& canvas = world.CreateObject("Canvas");
        engine::GameObject& panel = world.CreateObject("Panel", &canvas.transform());
        recorder = &panel.AddComponent<Recorder>();
        recorder->label = "awake";
        recorder->number = 3;
    }

    // Parses and resolves afresh on each call, so a change in which objects are live is seen by
    // the next read. Errors from either step reach the test.
    nlohmann::json Get(const std::string& text) {
        return engine::ResolveField(world, TargetPath::Parse(text)).Get();
    }
    void Set(const std::string& text, const nlohmann::json& value) {
        NoReferences none;
        engine::ResolveField(world, TargetPath::Parse(text)).Set(value, none);
    }

    engine::World world;
    // Borrowed from the panel in the world. Tests use it to check the real component without going
    // through the path lookup.
    Recorder* recorder = nullptr;
};

}  // namespace

TEST(TargetPathParse, ReadsTheThreeFormsAndKeepsTheText) {
    const TargetPath object = TargetPath::Parse("Canvas/Panel:Image.fillAmount");
    EXPECT_EQ(object.kind, TargetPath::Kind::ObjectComponent);
    EXPECT_EQ(object.objectPath, "Canvas/Panel");
    EXPECT_EQ(object.component, "Image");
    EXPECT_EQ(object.field, "fillAmount");
    EXPECT_EQ(object.text, "Canvas/Panel:Image.fillAmount");

    // The last colon ends the path; the first dot after it ends the component.
    const TargetPath colons = TargetPath::Parse("A:B/C:Text.rect.x");
    // The colon in "A:B" stays in the object path, and the second dot stays in the field "rect.x".
    EXPECT_EQ(colons.objectPath, "A:B/C");
    EXPECT_EQ(colons.component, "Text");
    EXPECT_EQ(colons.field, "rect.x");

    const TargetPath first = TargetPath::Parse("@Camera.orthographicSize");
    EXPECT_EQ(first.kind, TargetPath::Kind::FirstOfType);
    EXPECT_EQ(first.objectPath, "");
    EXPECT_EQ(first.component, "Camera");
    EXPECT_EQ(first.field, "orthographicSize");

    // With neither a colon nor an @, the whole text is the field, dot included, which is how
    // static fields are registered.
    const TargetPath statics = TargetPath::Parse("MS_GameManger.GunId");
    EXPECT_EQ(statics.kind, TargetPath::Kind::Static);
    EXPECT_EQ(statics.component, "");
    EXPECT_EQ(statics.field, "MS_GameManger.GunId");
}

struct BadTarget {
    const char* text;
    const char* reason;
};

class BadTargetText : public ::testing::TestWithParam<BadTarget> {};

TEST_P(BadTargetText, IsRefusedWithItsReason) {
    try {
        TargetPath::Parse(GetParam().text);
        // Reached only when the text was accepted.
        FAIL() << "accepted " << GetParam().text;
    } catch (const std::invalid_argument& e) {
        // Compares the whole message, so rewording it in the parser means changing the table too.
        EXPECT_EQ(std::string(e.what()), GetParam().reason);
    }
}

// ":Image.color" has a component and a field, so its message is about the empty path instead. The
// last text is too long to quote whole: the message cuts it and gives its length, 50.
const BadTarget kBadTargets[] = {
    {"", "\"\" needs Component.field"},
    {"Canvas/Panel", "\"Canvas/Panel\" needs Component.field"},
    {":Image.color", "\":Image.color\" has no object path before \":\""},
    {"Panel:Image", "\"Panel:Image\" needs Component.field"},
    {"Panel:.color", "\"Panel:.color\" needs Component.field"},
    {"@Camera", "\"@Camera\" needs Component.field"},
    {"Camera.", "\"Camera.\" needs Component.field"},
    {"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "\"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\" (50 characters) needs Component.field"},
};

// GoogleTest wants unique, non-empty names of letters, digits and underscores, but the rows hold
// punctuation and an empty text, hence the helper. Two rows must not share a text.
INSTANTIATE_TEST_SUITE_P(Table, BadTargetText, ::testing::ValuesIn(kBadTargets),
                         [](const ::testing::TestParamInfo<BadTarget>& info) {
                             return TestNameOfCode(info.param.text);
                         });

TEST_F(TargetWorld, FindsAComponentsFieldTheFirstLiveOfATypeATransformAndAStatic) {
    EXPECT_EQ(Get("Canvas/Panel:Recorder.number"), 3);
    EXPECT_EQ(Get("@Recorder.label"), "awake");  // the sleeper's, made first, is not live
    EXPECT_EQ(Get("TargetTest.Level"), 7);
    recorder->gameObject().transform().localPosition({1, 2, 0});
    EXPECT_EQ(Get("Canvas/Panel:Transform.localPosition"), nlohmann::json({1.0, 2.0, 0.0}));
    // A full path reaches an inactive object, which the @ form skips.
    EXPECT_EQ(Get("Sleeper:Transform.activeSelf"), false);
}

TEST_F(TargetWorld, WritesGoThroughToTheObject) {
    Set("Canvas/Panel:Recorder.number", 12);
    EXPECT_EQ(recorder->number, 12);
    Set("@Recorder.label", "told");
    EXPECT_EQ(recorder->label, "told");
    Set("TargetTest.Level", 2);
    EXPECT_EQ(gLevel, 2);
    // The active flag is written through SetActive: the panel's recorder is no longer live.
    Set("Canvas/Panel:Transform.activeSelf", false);
    EXPECT_FALSE(recorder->gameObject().activeSelf());
    // Has to come last: with the sleeper inactive too, no live Recorder remains for the @ form.
    EXPECT_THROW(Get("@Recorder.label"), std::invalid_argument);
}

TEST_F(TargetWorld, AValueThatDoesNotFitIsRefusedAndTheFieldKeepsItsValue) {
    EXPECT_THROW(Set("Canvas/Panel:Recorder.number", "many"), engine::FieldError);
    EXPECT_EQ(recorder->number, 3);
    EXPECT_THROW(Set("TargetTest.Level", "high"), engine::FieldError);
    EXPECT_EQ(gLevel, 7);
}

struct Missing {
    const char* text;
    const char* reason;
};

// TargetWorld is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MissingTarget : public TargetWorld, public ::testing::WithParamInterface<Missing> {};

TEST_P(MissingTarget, NamesWhatIsNotThere) {
    try {
        Get(GetParam().text);
        FAIL() << "found " << GetParam().text;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().reason);
    }
}

// The message names the step that failed: object, component or field. "Canvas" exists but has no
// Recorder of its own, and its child's does not count.
const Missing kMissing[] = {
    {"Canvas/Nothing:Recorder.number", "no object at \"Canvas/Nothing\""},
    {"Canvas:Recorder.number", "\"Canvas\" has no Recorder"},
    {"Canvas/Panel:Recorder.wings", "Recorder has no field \"wings\""},
    {"Canvas/Panel:Transform.colour", "Transform has no field \"colour\""},
    {"Canvas/Nothing:Transform.position", "no object at \"Canvas/Nothing\""},
    {"@Camera.orthographicSize", "no live Camera"},
    {"Nobody.field", "no static field \"Nobody.field\""},
};

INSTANTIATE_TEST_SUITE_P(Table, MissingTarget, ::testing::ValuesIn(kMissing),
                         [](const ::testing::TestParamInfo<Missing>& info) {
                             return TestNameOfCode(info.param.text);
                         });

TEST_F(TargetWorld, CallsAnOperationWithItsArgument) {
    // The argument is passed as text: 3 plus "4" gives 7, then "-1" gives 6.
    engine::CallTarget(world, TargetPath::Parse("Canvas/Panel:Recorder.Add"), "4");
    EXPECT_EQ(recorder->number, 7);
    engine::CallTarget(world, TargetPath::Parse("@Recorder.Add"), "-1");
    EXPECT_EQ(recorder->number, 6);
}

TEST_F(TargetWorld, ACallToWhatIsNotThereOrWithABadArgumentIsRefused) {
    // Gives the refusal's message, or "called" when nothing was thrown, so an accepted call fails
    // the comparison.
    auto reason = [&](const std::string& text, const std::string& argument) -> std::string {
        try {
            engine::CallTarget(world, TargetPath::Parse(text), argument);
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "called";
    };
    EXPECT_EQ(reason("Canvas/Panel:Recorder.Sing", ""), "Recorder has no operation \"Sing\"");
    EXPECT_EQ(reason("Canvas:Recorder.Add", "1"), "\"Canvas\" has no Recorder");
    EXPECT_EQ(reason("TargetTest.Level", ""),
              "\"TargetTest.Level\" names a static field, not a component");
    EXPECT_THROW(engine::CallTarget(world, TargetPath::Parse("Canvas/Panel:Recorder.Add"), "x"),
                 engine::FieldError);
    // No refused call changed the number, not even the one that passed "1" to the panel's parent.
    EXPECT_EQ(recorder->number, 3);
}
