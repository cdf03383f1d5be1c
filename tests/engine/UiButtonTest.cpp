/*
 * Exercises the onClick bindings of a button, from a direct Click call to JSON content and copied
 * objects. Menu and Sound each carry a Switchboard, and both write into one journal together with
 * a plain listener, so a single vector shows what ran and in which order. A typical test fills
 * onClick, clicks, then compares the journal, the error log and the ui.click trace. The content
 * tests go through FieldCodec and FieldsOf instead and look at the resulting bindings or at the
 * error text.
 */
#include "UiFixture.h"
#include "engine/FieldCodec.h"
#include "engine/Trace.h"
#include "support/FieldsOf.h"

namespace {

// ---- bindings -----------------------------------------------------------------------------

class ButtonBindings : public UiFixture {
protected:
    // The UiFixture constructor has already run here, so MakeButton can hang the button under its
    // canvas. Menu and Sound are root objects, which is why content can name them by the bare
    // paths "Menu" and "Sound".
    ButtonBindings() {
        button_ = &MakeButton("Play", {0, 0, 100, 100});
        menu_ = &world_.CreateObject("Menu");
        sound_ = &world_.CreateObject("Sound");
        menu_->AddComponent<Switchboard>().journal = &journal_;
        sound_->AddComponent<Switchboard>().journal = &journal_;
        // Added before a test adds listeners of its own, so "listener" marks the point in the
        // journal where the bindings are done.
        button_->AddListener([this] { journal_.push_back("listener"); });
    }
    // An omitted argument becomes an empty string, the same value a binding holds when content
    // leaves that member out.
    ButtonBinding Bind(GameObject* target, std::string component, std::string operation,
                       std::string argument = "") {
        return {target, std::move(component), std::move(operation), std::move(argument)};
    }

    Button* button_ = nullptr;
    GameObject* menu_ = nullptr;
    GameObject* sound_ = nullptr;
    std::vector<std::string> journal_;
};

TEST_F(ButtonBindings, ClickCallsTheBoundOperationsInOrderThenTheListeners) {
    button_->onClick = {Bind(sound_, "Switchboard", "Ping"), Bind(menu_, "Switchboard", "Add", "5"),
                        Bind(menu_, "Switchboard", "Say", "hello there"),
                        Bind(menu_, "Switchboard", "Add", "-2")};
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"Sound.Ping", "Menu.Add 5", "Menu.Say hello there",
                                        "Menu.Add -2", "listener"}));
    // 5 + (-2) = 3: the text arguments reached Add as signed integers.
    EXPECT_EQ(menu_->GetComponent<Switchboard>()->total, 3);
    EXPECT_TRUE(world_.log().Errors().empty());
    const auto clicks = world_.trace().Named("ui.click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].data, (nlohmann::json{{"object", "Canvas/Play"}}));

    // RemoveAllListeners drops what code added and leaves onClick alone. resize(1) then keeps just
    // the first binding, so Sound.Ping is the whole journal.
    button_->RemoveAllListeners();
    button_->onClick.resize(1);
    journal_.clear();
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_, (std::vector<std::string>{"Sound.Ping"}));
}

TEST_F(ButtonBindings, BrokenBindingsAreReportedAndTheOthersStillRun) {
    GameObject& gone = world_.CreateObject("Gone");
    gone.AddComponent<Switchboard>();
    // Entries 1 to 4 each fail in their own way: destroyed target, missing component, unknown
    // operation, and an argument that is no integer. The good entries 0 and 5 enclose them, so a
    // loop that stopped at a failure would lose the last one.
    button_->onClick = {Bind(menu_, "Switchboard", "Ping"),
                        Bind(&gone, "Switchboard", "Ping"),
                        Bind(sound_, "Mixer", "Ping"),
                        Bind(sound_, "Switchboard", "Pong"),
                        Bind(menu_, "Switchboard", "Add", "lots"),
                        Bind(sound_, "Switchboard", "Say", "still here")};
    // Destroyed after it was bound, so the binding refers to an object that did exist, not to a
    // null target.
    world_.Destroy(gone);

    // The click still counts as done although four of its six bindings fail.
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"Menu.Ping", "Sound.Say still here", "listener"}));
    const std::vector<std::string> errors = world_.log().Errors();
    // The count has to match before the loop, because i also indexes the four rows of expected.
    ASSERT_EQ(errors.size(), 4u);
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

TEST_F(ButtonBindings, ABindingThatClicksItsOwnButtonStopsThere) {
    // The first binding calls Click while the click of the same button is still running. The inner
    // call is refused with one error, and the outer one carries on to Menu.Ping and the listener,
    // so one trace entry is left instead of two.
    button_->onClick = {Bind(&button_->gameObject(), "Button", "Click"),
                        Bind(menu_, "Switchboard", "Ping")};
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_, (std::vector<std::string>{"Menu.Ping", "listener"}));
    EXPECT_EQ(world_.trace().Count("ui.click"), 1u);
    ASSERT_EQ(world_.log().Errors().size(), 1u);
    EXPECT_NE(world_.log().Errors()[0].find("clicked itself"), std::string::npos);
}

TEST_F(ButtonBindings, AListenerMayDeactivateTheButtonWithoutCuttingTheClickShort) {
    // Being inactive matters when a click begins, not while it runs: the listener after this one
    // is still called, and only the next Click returns false.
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
    fields.Find("onClick")->Read(onClick, context);

    ASSERT_EQ(button_->onClick.size(), 2u);
    EXPECT_EQ(button_->onClick[0].target.Get(), menu_);
    EXPECT_EQ(button_->onClick[0].argument, "7");
    EXPECT_EQ(button_->onClick[1].target.Get(), sound_);
    EXPECT_EQ(button_->onClick[1].argument, "");
    // The second entry was read without an "argument", so an empty argument must be left out on
    // writing for the two documents to be equal.
    EXPECT_EQ(fields.Find("onClick")->Write(), onClick);

    // Drops the listener from the constructor, so the journal holds only what the bindings did.
    button_->RemoveAllListeners();
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(journal_, (std::vector<std::string>{"Menu.Add 7", "Sound.Ping"}));
}

struct CodecErrorCase {
    const char* json;
    // Must occur somewhere in the error text; the words around it are not compared.
    const char* fragment;
};

// The rows cover a value that is no object, each required member left out, wrong or empty values,
// a path that leads nowhere and an unknown member. "argument" may be absent, but when present it
// must be text, so the number 7 is refused.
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
        // Filled with known values before each read, so a read that stored some members and then
        // failed would show up in the checks after it.
        ButtonBinding binding = Bind(sound_, "Keep", "Me");
        try {
            engine::FieldCodec<ButtonBinding>::Read(nlohmann::json::parse(c.json), binding,
                                                    context);
            ADD_FAILURE() << "accepted";
        } catch (const engine::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(binding.target.Get(), sound_);  // a refused read leaves the binding alone
        EXPECT_EQ(binding.component, "Keep");
    }
    // In a list the reason carries the place.
    FieldsOf fields(*button_);
    try {
        fields.Find("onClick")->Read(nlohmann::json::parse(R"([
            {"target": "Menu", "component": "Switchboard", "operation": "Ping"},
            {"target": "Menu", "component": "Switchboard"}
        ])"),
                                     context);
        ADD_FAILURE() << "accepted";
    } catch (const engine::FieldError& e) {
        // Compared whole, unlike the fragments above. Entry 0 is valid, so the index has to be 1,
        // counted from zero.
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
    // One target lies inside the dialog and one outside it, the two cases that copying has to
    // treat differently.
    okButton.onClick = {Bind(&body, "Switchboard", "Add", "1"), Bind(menu_, "Switchboard", "Ping")};

    GameObject& copy = world_.Instantiate(dialog, &canvas_->transform());
    auto* copied = copy.transform().Find("Ok")->gameObject().GetComponent<Button>();
    GameObject* copiedBody = &copy.transform().Find("Body")->gameObject();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->onClick.size(), 2u);
    EXPECT_EQ(copied->onClick[0].target.Get(), copiedBody);
    EXPECT_EQ(copied->onClick[0].argument, "1");
    EXPECT_EQ(copied->onClick[1].target.Get(), menu_);  // outside the copy: unchanged

    // Body has no journal, so the totals tell the two apart: Add 1 takes the copy from 0 to 1
    // while the original stays at 0.
    ASSERT_TRUE(copied->Click());
    EXPECT_EQ(copiedBody->GetComponent<Switchboard>()->total, 1);
    EXPECT_EQ(body.GetComponent<Switchboard>()->total, 0);
}

}  // namespace
