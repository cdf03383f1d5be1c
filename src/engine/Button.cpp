/*
 * Turns a click into bound operations and listener calls, and tints a graphic to show whether the
 * button is normal, pressed or disabled. Bindings come from content and are checked as they are
 * read; Click still looks up target, component and operation again on each run, because objects
 * can go away in between. ApplyTint remembers the graphic and tint it last set, and ShowState
 * compares against both to decide whether a new tint is due and whether it fades.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

void Button::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("colorMultiplier", &Button::colorMultiplier)
        .Field("fadeDuration", &Button::fadeDuration);
    // Listing Click as an operation lets a binding click a button by name, even its own, which is
    // why Click watches for re-entry.
    d.Operation<Button>("Click", [](Button& self, const std::string&) { self.Click(); });
}

// An empty function is dropped here, since calling one during a click would throw
// std::bad_function_call.
void Button::AddListener(std::function<void()> listener) {
    if (listener) {
        listeners_.push_back(std::move(listener));
    }
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

bool Button::IsInteractable() const {
    return isActiveAndEnabled() && interactable && CanvasGroup::InteractableAbove(gameObject());
}

// Starts from the unheld state with no fade, so a tint left from before does not linger.
void Button::OnEnable() {
    ApplyTint(StateColor(StateFor(false)), 0);
}

void Button::OnDisable() {
    ApplyTint(Color::White(), 0);
}

// Disabled wins over held: a button that stops being interactable under a finger shows disabled,
// not pressed.
ButtonState Button::StateFor(bool held) const {
    if (!interactable || !CanvasGroup::InteractableAbove(gameObject())) {
        return ButtonState::Disabled;
    }
    return held ? ButtonState::Pressed : ButtonState::Normal;
}

// The multiplier scales alpha along with the colour and nothing is clamped here: (1, 1, 1, 1) with
// a multiplier of 0.5 gives (0.5, 0.5, 0.5, 0.5).
Color Button::StateColor(ButtonState state) const {
    Color c = normalColor;
    if (state == ButtonState::Pressed) {
        c = pressedColor;
    } else if (state == ButtonState::Disabled) {
        c = disabledColor;
    }
    return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier,
            c.a * colorMultiplier};
}

void Button::ShowState(bool held) {
    ShowState(held, CanvasGroup::InteractableAbove(gameObject()),
              gameObject().GetComponent<Graphic>());
}

// Takes the group answer and the object's own graphic from the caller, sparing both lookups when
// nothing changes. They must describe this button's object, because ApplyTint finds the graphic
// again by itself.
void Button::ShowState(bool held, bool groupsAllow, Graphic* ownGraphic) {
    const ButtonState state = !interactable || !groupsAllow ? ButtonState::Disabled
                              : held                        ? ButtonState::Pressed
                                                            : ButtonState::Normal;
    const Color wanted = StateColor(state);
    Graphic* target = targetGraphic.Get();
    if ((target ? target : ownGraphic) != tinted_.Get()) {
        // A graphic it has not tinted yet (given or added since) shows the state at once.
        ApplyTint(wanted, 0);
    } else if (wanted != shownTint_) {
        // ApplyTint stores the wanted tint at once, not when the fade ends, so repeated calls in
        // the same state do not restart a running fade.
        ApplyTint(wanted, fadeDuration);
    }
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* target = targetGraphic.Get()) {
        return target;
    }
    return gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint(Color tint, float seconds) {
    Graphic* target = TargetGraphic();
    if (Graphic* before = tinted_.Get(); before && before != target) {
        // Another graphic took over: the one left behind is no longer this button's to tint.
        before->CrossFadeColor(Color::White(), 0);
    }
    if (target) {
        target->CrossFadeColor(tint, seconds);
    }
    tinted_ = target;
    shownTint_ = tint;
}

// True means the click was run, even if some of its bindings failed and were only logged.
bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    if (clicking_) {
        // A binding that clicks its own button would never end.
        world().log().Error("button \"" + gameObject().Path() + "\" clicked itself while clicking");
        return false;
    }
    // A binding may take this button's scene away (the leave button loads another scene): the
    // button lives until its click has finished.
    const auto keepAlive = SharedFromThis();
    // Clears the flag on every way out, including an exception from a listener, or the button
    // would refuse all later clicks. Declared after keepAlive, it is destroyed first, while the
    // button holding the flag still lives.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(clicking_);
    // The click goes into the trace before what it causes, so the trace reads cause first.
    world().trace().Record("ui.click", {{"object", gameObject().Path()}});
    // A binding or listener may change the lists (a screen that rebinds its buttons); the
    // click runs what was bound when it happened.
    const std::vector<ButtonBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    // Bindings run in list order and before the listeners; one that cannot run logs an error and
    // the next still gets its turn.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        RunBinding(i, bindings[i]);
    }
    for (const auto& listener : listeners) {
        listener();
    }
    return true;
}

void Button::RunBinding(std::size_t index, const ButtonBinding& binding) {
    const std::string where = "button \"" + gameObject().Path() + "\" onClick[" +
                              std::to_string(index) + "] (" + binding.component + "." +
                              binding.operation + "): ";
    GameObject* target = binding.target.Get();
    if (!target) {
        world().log().Error(where + "the target object is missing or destroyed");
        return;
    }
    Component* component = target->GetComponentByName(binding.component);
    if (!component) {
        world().log().Error(where + "\"" + target->Path() + "\" has no " + binding.component);
        return;
    }
    // Only a FieldError is turned into a log line; any other exception leaves Click and skips the
    // remaining bindings and listeners.
    try {
        if (!component->CallOperation(binding.operation, binding.argument)) {
            world().log().Error(where + binding.component + " has no operation \"" +
                                binding.operation + "\"");
        }
    } catch (const FieldError& e) {
        world().log().Error(where + "bad argument \"" + binding.argument + "\": " + e.what());
    }
}

// ---- content ------------------------------------------------------------------------------

namespace {

// The result refers into `j`, so it must not outlive it.
const nlohmann::json& Member(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) {
        throw FieldError(std::string("missing \"") + name + "\"");
    }
    return *it;
}

std::string RequiredText(const nlohmann::json& j, const char* name) {
    // The type is tested first because get<std::string> on a non-string throws the JSON library's
    // own error instead of a FieldError.
    if (!j.is_string() || j.get<std::string>().empty()) {
        throw FieldError(std::string("\"") + name + "\": expected a non-empty text, got " +
                         (j.is_string() ? std::string("\"\"") : std::string(j.type_name())));
    }
    return j.get<std::string>();
}

}  // namespace

// Fills a local binding and moves it into `v` only after the last check, so a refused binding
// leaves `v` as it was.
void FieldCodec<ButtonBinding>::Read(const nlohmann::json& j, ButtonBinding& v, FieldContext& c) {
    if (!j.is_object()) {
        throw FieldError("expected a binding {\"target\", \"component\", \"operation\"}, got " +
                         std::string(j.type_name()));
    }
    // Unknown members are refused so that a misspelt optional one, such as "argumnet", is reported
    // and not silently ignored.
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            throw FieldError("unknown member \"" + key + "\" in a button binding");
        }
    }
    ButtonBinding parsed;
    const std::string path = RequiredText(Member(j, "target"), "target");
    GameObject* target = c.ResolveObject(path);
    if (!target) {
        throw FieldError("\"target\": no object at \"" + path + "\"");
    }
    parsed.target = target;
    parsed.component = RequiredText(Member(j, "component"), "component");
    parsed.operation = RequiredText(Member(j, "operation"), "operation");
    // A binding that could never run is refused with the file, not when the player taps.
    const Component* component = target->GetComponentByName(parsed.component);
    if (!component) {
        throw FieldError("\"component\": \"" + target->Path() + "\" has no " + parsed.component);
    }
    const auto* operation = component->Descriptor().FindOperation(parsed.operation);
    if (!operation) {
        throw FieldError("\"operation\": " + parsed.component + " of \"" + target->Path() +
                         "\" has no operation \"" + parsed.operation + "\"");
    }
    if (auto it = j.find("argument"); it != j.end()) {
        if (!it->is_string()) {
            throw FieldError("\"argument\": expected a text, got " + std::string(it->type_name()));
        }
        parsed.argument = it->get<std::string>();
    }
    // The check runs even when "argument" is absent, so an operation can refuse a binding that
    // gives it none. The error is rethrown with the member's name in front.
    try {
        operation->CheckArgument(parsed.argument, c);
    } catch (const FieldError& e) {
        throw FieldError("\"argument\": " + std::string(e.what()));
    }
    v = std::move(parsed);
}

void FieldCodec<ButtonBinding>::Write(const ButtonBinding& v, nlohmann::json& out) {
    nlohmann::json target;
    FieldCodec<Ref<GameObject>>::Write(v.target, target);
    out = {{"target", std::move(target)}, {"component", v.component}, {"operation", v.operation}};
    // An empty argument is left out, which Read accepts because that member is optional.
    if (!v.argument.empty()) {
        out["argument"] = v.argument;
    }
}

void FieldCodec<ButtonBinding>::Copy(ButtonBinding& dst, const ButtonBinding& src,
                                     const CloneMap& map) {
    // Only the target goes through the clone map; the other members are plain text and are copied
    // as they stand.
    FieldCodec<Ref<GameObject>>::Copy(dst.target, src.target, map);
    dst.component = src.component;
    dst.operation = src.operation;
    dst.argument = src.argument;
}

}  // namespace engine
