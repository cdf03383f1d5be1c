/*
 * Checks what a Button does when clicked and how it colours its graphic, in a small world built
 * afresh for each test. In the first half a click runs the bindings in onClick and then the code
 * listeners; Switchboard components and a listener write to one journal, whose text shows which
 * calls ran and in what order, while failures are read from the world's log. Bindings are also
 * read from JSON, written back, and followed through a copy of their object tree. In the second
 * half tests feed pointer input or change button and group settings, step the world in fixed
 * frames, and compare the image's tint with the colour expected after that much fading.
 */
#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "engine/FieldCodec.h"
#include "engine/Trace.h"
#include "support/FieldsOf.h"

namespace {

// ---- bindings -----------------------------------------------------------------------------

class ButtonBindings : public UiFixture {
protected:
    // Both switchboards and the listener append to the same journal, so one list comparison proves
    // the order across objects. This listener is registered before a test adds its own, so
    // "listener" comes first among the listeners' entries.
    ButtonBindings() {
        button_ = &MakeButton("Play", {0, 0, 100, 100});
        menu_ = &world_.CreateObject("Menu");
        sound_ = &world_.CreateObject("Sound");
        menu_->AddComponent<Switchboard>().journal = &journal_;
        sound_->AddComponent<Switchboard>().journal = &journal_;
        button_->AddListener([this] { journal_.push_back("listener"); });
    }
    // Without an argument the binding carries an empty string, the same value a JSON binding gets
    // when it has no "argument" member.
    ButtonBinding Bind(GameObject* target, std::string component, std::string operation,
                       std::string argument = "") {
        return {target, std::move(component), std::move(operation), std::move(argument)};
    }

    // The world owns the button and the two objects; these are borrowed pointers, and no test here
    // destroys what they point to.
    Button* button_ = nullptr;
    GameObject* menu_ = nullptr;
    GameObject* sound_ = nullptr;
    std::vector<std::string> journal_;
};

// The argument is kept as text and turned into a number by the operation's call, so "5" and "-2"
// leave a total of 3. Four bindings and a listener still make one ui.click record, which names the
// button by its path from the canvas.
TEST_F(ButtonBindings, ClickCallsTheBoundOperationsInOrderThenTheListeners) {
    button_->onClick = {Bind(sound_, "Switchboard", "Ping"), Bind(menu_, "Switchboard", "Add", "5"),
                        Bind(menu_, "Switchboard", "Say", "hello there"),
                        Bind(menu_, "Switchboard", "Add", "-2")};
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"Sound.Ping", "Menu.Add 5", "Menu.Say hello there",
                                        "Menu.Add -2", "listener"}));
    EXPECT_EQ(menu_->GetComponent<Switchboard>()->total, 3);
    EXPECT_TRUE(world_.log().Errors().empty());
    const auto clicks = world_.trace().Named("ui.click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].data, (nlohmann::json{{"object", "Canvas/Play"}}));

    // Code listeners and onClick are separate lists: clearing the first leaves the bindings alone,
    // and cutting the second to one entry leaves just Sound.Ping.
    button_->RemoveAllListeners();
    button_->onClick.resize(1);
    journal_.clear();
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_, (std::vector<std::string>{"Sound.Ping"}));
}

// Bindings 0 and 5 are good and surround four that fail in different ways, so the journal shows
// that a failure stops neither the later bindings nor the listener. Click still returns true.
TEST_F(ButtonBindings, BrokenBindingsAreReportedAndTheOthersStillRun) {
    GameObject& gone = world_.CreateObject("Gone");
    gone.AddComponent<Switchboard>();
    button_->onClick = {Bind(menu_, "Switchboard", "Ping"),
                        Bind(&gone, "Switchboard", "Ping"),
                        Bind(sound_, "Mixer", "Ping"),
                        Bind(sound_, "Switchboard", "Pong"),
                        Bind(menu_, "Switchboard", "Add", "lots"),
                        Bind(sound_, "Switchboard", "Say", "still here")};
    // Destroyed after it was bound, so the binding holds a target that existed once; the click has
    // to notice this when it runs.
    world_.Destroy(gone);

    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"Menu.Ping", "Sound.Say still here", "listener"}));
    const std::vector<std::string> errors = world_.log().Errors();
    ASSERT_EQ(errors.size(), 4u);
    // Row i belongs to errors[i], because errors are logged in binding order. The first good
    // binding logs nothing, so row 0 is about onClick[1]. Adding a broken binding to the list
    // needs a row at the matching place, and the size check above keeps the loop inside this
    // table.
    const char* expected[][2] = {
        {"onClick[1]", "missing or destroyed"},
        {"onClick[2]", "\"Sound\" has no Mixer"},
        {"onClick[3]", "no operation \"Pong\""},
        {"onClick[4]", "\"lots\""},
    };
    for (std::size_t i = 0; i < errors.size(); ++i) {
        SCOPED_TRACE(errors[i]);
        EXPECT_NE(errors[i].find("\"Canvas/Play\""), std::string::npos);
        EXPECT_NE(errors[i].find(expected[i][0]), std::string::npos);
        EXPECT_NE(errors[i].find(expected[i][1]), std::string::npos);
    }
}

// The first binding calls Click on the button whose click is still running. That inner call is
// refused with an error and leaves no second ui.click record, and the outer click goes on to
// Menu.Ping and the listener.
TEST_F(ButtonBindings, ABindingThatClicksItsOwnButtonStopsThere) {
    button_->onClick = {Bind(&button_->gameObject(), "Button", "Click"),
                        Bind(menu_, "Switchboard", "Ping")};
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_, (std::vector<std::string>{"Menu.Ping", "listener"}));
    EXPECT_EQ(world_.trace().Count("ui.click"), 1u);
    ASSERT_EQ(world_.log().Errors().size(), 1u);
    EXPECT_NE(world_.log().Errors()[0].find("clicked itself"), std::string::npos);
}

// The state is checked when a click begins, not between listeners: "after" is still reached though
// the button is already inactive, and only the next Click returns false.
TEST_F(ButtonBindings, AListenerMayDeactivateTheButtonWithoutCuttingTheClickShort) {
    button_->AddListener([this] { button_->gameObject().SetActive(false); });
    button_->AddListener([this] { journal_.push_back("after"); });
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_, (std::vector<std::string>{"listener", "after"}));
    EXPECT_FALSE(button_->Click());
}

// ---- bindings in content ------------------------------------------------------------------

TEST_F(ButtonBindings, BindingsReadFromContentAndWriteBack) {
    SceneContext context(world_);
    FieldsOf fields(*button_);
    const nlohmann::json onClick = nlohmann::json::parse(R"([
        {"target": "Menu", "component": "Switchboard", "operation": "Add", "argument": "7"},
        {"target": "Sound", "component": "Switchboard", "operation": "Ping"}
    ])");
    // Reading resolves the target's path to a live object in the context's world, so "Menu" and
    // "Sound" must exist before this call.
    fields.Find("onClick")->Read(onClick, context);

    ASSERT_EQ(button_->onClick.size(), 2u);
    EXPECT_EQ(button_->onClick[0].target.Get(), menu_);
    EXPECT_EQ(button_->onClick[0].argument, "7");
    EXPECT_EQ(button_->onClick[1].target.Get(), sound_);
    // The missing argument reads as empty and is left out again on writing; otherwise the written
    // JSON would not equal the JSON that was read.
    EXPECT_EQ(button_->onClick[1].argument, "");
    EXPECT_EQ(fields.Find("onClick")->Write(), onClick);

    // Dropping the fixture's listener leaves the journal with only what the bindings read from
    // content did.
    button_->RemoveAllListeners();
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_, (std::vector<std::string>{"Menu.Add 7", "Sound.Ping"}));
}

// One malformed binding as JSON text, and a piece of the message its refusal must contain. The
// piece is searched for, not compared whole, so the wording around it may change.
struct CodecErrorCase {
    const char* json;
    const char* fragment;
};

// A member that is absent and one of the wrong kind give different reasons, so both are listed.
// The argument may be left out, but when given it must be text: 7 is refused where "7" is read.
const CodecErrorCase kCodecErrors[] = {
    {R"("Menu.Ping")", "expected a binding"},
    {R"({"component": "Switchboard", "operation": "Ping"})", "missing \"target\""},
    {R"({"target": "Menu", "operation": "Ping"})", "missing \"component\""},
    {R"({"target": "Menu", "component": "Switchboard"})", "missing \"operation\""},
    {R"({"target": null, "component": "Switchboard", "operation": "Ping"})",
     "\"target\": expected a non-empty text, got null"},
    {R"({"target": "Nowhere", "component": "Switchboard", "operation": "Ping"})",
     "no object at \"Nowhere\""},
    {R"({"target": "Menu", "component": 3, "operation": "Ping"})",
     "\"component\": expected a non-empty text, got number"},
    {R"({"target": "Menu", "component": "Switchboard", "operation": ""})",
     "\"operation\": expected a non-empty text"},
    {R"({"target": "Menu", "component": "Switchboard", "operation": "Add", "argument": 7})",
     "\"argument\": expected a text, got number"},
    {R"({"target": "Menu", "component": "Switchboard", "operation": "Ping", "args": "x"})",
     "unknown member \"args\""},
};

TEST_F(ButtonBindings, MalformedBindingsAreRefusedWithTheReason) {
    SceneContext context(world_);
    for (const CodecErrorCase& c : kCodecErrors) {
        SCOPED_TRACE(c.json);
        // Starts from recognisable values, so that a read which fails halfway, after finding a
        // good target for instance, would show up as a changed target or component.
        ButtonBinding binding = Bind(sound_, "Keep", "Me");
        try {
            engine::FieldCodec<ButtonBinding>::Read(nlohmann::json::parse(c.json), binding,
                                                    context);
            // Reached only if Read did not throw; without it an accepted bad binding would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const engine::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(binding.target.Get(), sound_);  // a refused read leaves the binding alone
        EXPECT_EQ(binding.component, "Keep");
    }
    // In a list the reason carries the place.
    FieldsOf fields(*button_);
    // Compared whole this time: the index counts from 0, so a fault in the second entry is
    // reported as [1], ahead of the same reason a single binding gives.
    try {
        fields.Find("onClick")->Read(nlohmann::json::parse(R"([
            {"target": "Menu", "component": "Switchboard", "operation": "Ping"},
            {"target": "Menu", "component": "Switchboard"}
        ])"),
                                     context);
        ADD_FAILURE() << "accepted";
    } catch (const engine::FieldError& e) {
        EXPECT_EQ(std::string(e.what()), "[1]: missing \"operation\"");
    }
}

TEST_F(ButtonBindings, CopiedButtonsBindInsideTheCopy) {
    GameObject& dialog = MakeBox("Dialog", *canvas_, {0, 0, 500, 500});
    GameObject& ok = MakeBox("Ok", dialog, {0, 0, 100, 100});
    ok.AddComponent<Image>();
    Button& okButton = ok.AddComponent<Button>();
    GameObject& body = world_.CreateObject("Body", &dialog.transform());
    body.AddComponent<Switchboard>();
    // One target lies inside the dialog and one outside it, to tell apart the references that a
    // copy must redirect from those it must keep.
    okButton.onClick = {Bind(&body, "Switchboard", "Add", "1"), Bind(menu_, "Switchboard", "Ping")};

    GameObject& copy = world_.Instantiate(dialog, &canvas_->transform());
    auto* copied = copy.transform().Find("Ok")->gameObject().GetComponent<Button>();
    GameObject* copiedBody = &copy.transform().Find("Body")->gameObject();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->onClick.size(), 2u);
    EXPECT_EQ(copied->onClick[0].target.Get(), copiedBody);
    EXPECT_EQ(copied->onClick[0].argument, "1");
    EXPECT_EQ(copied->onClick[1].target.Get(), menu_);  // outside the copy: unchanged

    // Clicks the copy and then compares both bodies: the copy's total becomes 1 while the
    // original's stays 0, so the call went to the new object and not merely to one of the same
    // name.
    ASSERT_TRUE(copied->Click());
    EXPECT_EQ(copiedBody->GetComponent<Switchboard>()->total, 1);
    EXPECT_EQ(body.GetComponent<Switchboard>()->total, 0);
}

// ---- colour states ------------------------------------------------------------------------

/// A button on a canvas whose face is a yellow image, with a pressed and a disabled colour and
/// a fade of 0.1 s; frames of 0.025 s, so a fade takes four of them.
class ButtonColours : public UiFixture {
protected:
    static constexpr double kStep = 0.025;

    // The closing frame updates the button once with these settings, so a test's own changes start
    // from a settled normal state.
    ButtonColours() {
        button_ = &MakeButton("Card", {0, 0, 100, 100});
        face_ = button_->gameObject().GetComponent<Image>();
        face_->color = {1, 1, 0, 1};
        button_->pressedColor = {0.5f, 0.5f, 0.5f, 0.8f};
        button_->disabledColor = {1, 1, 1, 0.5f};
        button_->fadeDuration = 0.1f;
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world_.Step(kStep);
        }
    }
    // Feeds the input and runs one frame, so the call itself uses up a step of any fade. The same
    // holds for MoveTo and Up; count that frame when working out an expected tint.
    void Down(Vector2 at) {
        world_.input().FeedPointerDown(at);
        world_.Step(kStep);
    }
    void MoveTo(Vector2 at) {
        world_.input().FeedPointerMove(at);
        world_.Step(kStep);
    }
    void Up(Vector2 at) {
        world_.input().FeedPointerUp(at);
        world_.Step(kStep);
    }
    /// The tint part of the way from `from` to `to`.
    static engine::Color Between(engine::Color from, engine::Color to, float part) {
        return {from.r + (to.r - from.r) * part, from.g + (to.g - from.g) * part,
                from.b + (to.b - from.b) * part, from.a + (to.a - from.a) * part};
    }
    ::testing::AssertionResult TintIs(engine::Color expected) {
        const engine::Color t = face_->tint();
        const float d = std::max({std::fabs(t.r - expected.r), std::fabs(t.g - expected.g),
                                  std::fabs(t.b - expected.b), std::fabs(t.a - expected.a)});
        if (d <= 1e-5f) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the tint is (" << t.r << ", " << t.g << ", " << t.b << ", " << t.a << "), not ("
               << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a
               << ")";
    }

    Button* button_ = nullptr;
    Image* face_ = nullptr;
};

constexpr engine::Color kWhite = engine::Color::White();
constexpr engine::Color kPressed{0.5f, 0.5f, 0.5f, 0.8f};
constexpr engine::Color kDisabled{1, 1, 1, 0.5f};

TEST_F(ButtonColours, APressFadesToThePressedColourAndBackAsTheFingerLeavesAndLifts) {
    EXPECT_TRUE(TintIs(kWhite));
    Down({50, 50});
    EXPECT_EQ(button_->StateFor(true), engine::ButtonState::Pressed);
    EXPECT_TRUE(TintIs(kWhite)) << "the fade starts in the frame of the press";
    Frames(1);
    EXPECT_TRUE(TintIs(Between(kWhite, kPressed, 0.25f)));
    // The graphic is drawn at its own colour times the tint.
    const engine::Color quarter = Between(kWhite, kPressed, 0.25f);
    EXPECT_FLOAT_EQ(face_->DrawnColor().r, quarter.r);
    EXPECT_FLOAT_EQ(face_->DrawnColor().b, 0);
    EXPECT_FLOAT_EQ(face_->EffectiveAlpha(), quarter.a);
    Frames(3);
    EXPECT_EQ(face_->tint(), kPressed) << "the fade ends exactly at its time";

    // Slid off while still down: a release there would not click, so it is not pressed.
    MoveTo({300, 300});
    Frames(2);
    EXPECT_TRUE(TintIs(Between(kPressed, kWhite, 0.5f)));
    MoveTo({50, 50});
    Frames(4);
    EXPECT_EQ(face_->tint(), kPressed);
    Up({50, 50});
    EXPECT_EQ(world_.trace().Count("ui.click"), 1u);
    Frames(4);
    EXPECT_EQ(face_->tint(), kWhite);
}

TEST_F(ButtonColours, NotInteractableItFadesToTheDisabledColourAndAPressShowsNothing) {
    button_->interactable = false;
    // The first frame sees the change and starts the fade at 0; the second brings it to a quarter.
    // Three more reach the end.
    Frames(2);
    EXPECT_TRUE(TintIs(Between(kWhite, kDisabled, 0.25f)));
    Frames(3);
    EXPECT_EQ(face_->tint(), kDisabled);
    EXPECT_FLOAT_EQ(face_->EffectiveAlpha(), 0.5f);
    Down({50, 50});
    Frames(4);
    EXPECT_EQ(face_->tint(), kDisabled) << "a shut button shows no press";
    Up({50, 50});
    EXPECT_EQ(world_.trace().Count("ui.click"), 0u);

    // A fade turned back half way leaves from where it got to.
    button_->interactable = true;
    // One frame to start and two to advance: half way back to white.
    Frames(3);
    EXPECT_TRUE(TintIs(Between(kDisabled, kWhite, 0.5f)));
    button_->interactable = false;
    Frames(3);
    // The frame that sees the change is a step on: the fade back had got three quarters way.
    EXPECT_TRUE(TintIs(Between(Between(kDisabled, kWhite, 0.75f), kDisabled, 0.5f)));
}

/// Shuts a button from its own every-frame step.
class Shutter : public engine::Component {
    ENGINE_COMPONENT(Shutter)
public:
    Button* button = nullptr;
    static void Describe(engine::Describer& d) { Component::Describe(d); }
    void Update() override { button->interactable = false; }
};

// With no fade, the tint has to be right after a single step. This holds only if the button picks
// its colour after components' Update has run in the frame; choosing it earlier would show the
// change one frame late.
TEST_F(ButtonColours, AButtonShutByAComponentsStepShowsItInThatFrame) {
    button_->fadeDuration = 0;
    world_.CreateObject("Shutter").AddComponent<Shutter>().button = button_;
    world_.Step(kStep);
    EXPECT_EQ(face_->tint(), kDisabled);
}

TEST_F(ButtonColours, AGroupThatForbidsInteractionShowsTheDisabledColourTimesTheMultiplier) {
    // Multiplied by 2, the disabled colour becomes 1 in each channel, which is why white is
    // expected while the group forbids use.
    button_->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    button_->colorMultiplier = 2;
    button_->fadeDuration = 0;
    GameObject& panel = MakeBox("Panel", *canvas_, {0, 0, 500, 500});
    button_->transform().SetParent(&panel.transform());
    auto& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    Frames(1);
    EXPECT_EQ(face_->tint(), kWhite);
    EXPECT_EQ(button_->StateFor(false), engine::ButtonState::Disabled);
    button_->normalColor = {0.25f, 0.25f, 0.25f, 1};
    group.interactable = true;
    Frames(1);
    // The multiplier applies to alpha as well, and the product is not clamped: 0.25 * 2 = 0.5 and
    // 1 * 2 = 2.
    EXPECT_EQ(face_->tint(), (engine::Color{0.5f, 0.5f, 0.5f, 2}));
}

// Every enabled group above a button counts, on its own object and above the canvas too, and a
// group switched off, or letting it be used again, shows on the next frame.
TEST_F(ButtonColours, EveryGroupAboveItCountsFromTheFrameItChanges) {
    button_->fadeDuration = 0;
    const engine::Color disabled{1, 1, 1, 0.5f};
    GameObject& screen = world_.CreateObject("Screen");
    canvas_->transform().SetParent(&screen.transform());
    auto& outer = screen.AddComponent<CanvasGroup>();
    outer.interactable = false;
    Frames(1);
    EXPECT_EQ(face_->tint(), disabled);
    outer.enabled(false);
    Frames(1);
    EXPECT_EQ(face_->tint(), kWhite);
    auto& own = button_->gameObject().AddComponent<CanvasGroup>();
    own.interactable = false;
    Frames(1);
    EXPECT_EQ(face_->tint(), disabled);
    // Swaps which group forbids: the button's own now allows use while the outer one, switched on
    // again, still has interactable false. One refusal is enough, however near the allowing group
    // is.
    own.interactable = true;
    outer.enabled(true);
    Frames(1);
    EXPECT_EQ(face_->tint(), disabled);
    outer.interactable = true;
    Frames(1);
    EXPECT_EQ(face_->tint(), kWhite);
}

TEST_F(ButtonColours, OffItLeavesItsGraphicUntintedAndBackOnItShowsItsStateAtOnce) {
    GameObject& label = MakeBox("Label", *canvas_, {200, 0, 100, 100});
    Image& target = label.AddComponent<Image>();
    // The fade of 0.1 s is still set here, yet one frame is enough: a new target takes the state's
    // colour directly instead of fading to it.
    button_->targetGraphic = &target;
    button_->interactable = false;
    Frames(1);
    EXPECT_EQ(target.tint(), kDisabled) << "a graphic newly its target shows the state at once";
    EXPECT_EQ(face_->tint(), kWhite) << "its own face is no longer its target";

    // No frame runs between either SetActive call and the check after it, so the tint is cleared
    // and restored by the call itself, not by the next update.
    button_->gameObject().SetActive(false);
    EXPECT_EQ(target.tint(), kWhite);
    Frames(2);
    button_->gameObject().SetActive(true);
    EXPECT_EQ(target.tint(), kDisabled);
}

TEST_F(ButtonColours, ItsColoursAndTargetReadFromContent) {
    Image& other = MakeImage("Other", *canvas_, {200, 0, 100, 100});
    SceneContext context(world_);
    FieldsOf fields(*button_);
    // A graphic is named by the path of its object and resolved to the Image on it; writing gives
    // back the same path.
    fields.Find("targetGraphic")->Read("Canvas/Other", context);
    fields.Find("pressedColor")->Read(nlohmann::json::array({1, 1, 1, 0.8}), context);
    fields.Find("disabledColor")->Read(nlohmann::json::array({0.2, 0.4, 0.6, 0.5}), context);
    fields.Find("colorMultiplier")->Read(1.5, context);
    fields.Find("fadeDuration")->Read(0.25, context);
    EXPECT_EQ(button_->targetGraphic.Get(), &other);
    EXPECT_EQ(button_->pressedColor, (engine::Color{1, 1, 1, 0.8f}));
    EXPECT_EQ(button_->disabledColor, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(button_->colorMultiplier, 1.5f);
    EXPECT_EQ(button_->fadeDuration, 0.25f);
    EXPECT_EQ(fields.Find("targetGraphic")->Write(), "Canvas/Other");
    // This object exists but carries no graphic, so the refusal is about what is on it and not
    // about an unknown path.
    MakeBox("Bare", *canvas_, {400, 0, 100, 100});
    EXPECT_THROW(fields.Find("targetGraphic")->Read("Canvas/Bare", context), engine::FieldError)
        << "an object with no graphic";
}

}  // namespace
