#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

/// One designer binding of a button: an operation of a component on some object, called with
/// an argument text when the button is clicked. In content:
///   {"target": "Canvas/Menu", "component": "MenuScreen", "operation": "Open", "argument": "2"}
/// ("argument" may be left out).
struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;
};

class Graphic;

/// What a button shows: nothing in particular, held down by the pointer, or not interactable.
enum class ButtonState { Normal, Pressed, Disabled };

/// A control the player taps. A tap counts when the pointer goes down and comes back up over
/// the same button (see UiSystem); the runner's "click" step calls Click directly.
///
/// Its state tints its target graphic: the graphic is drawn at its own colour times the
/// state's colour times colorMultiplier, faded over fadeDuration seconds of real time whenever
/// the state (or its colour) changes. The colours are white by default, so a button looks as
/// its graphic does until content asks otherwise. Deactivated, it leaves its graphic untinted;
/// activated again, it shows its state at once.
class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    /// What its state tints; when unset, the graphic on its own object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::White();
    Color disabledColor = Color::White();
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static void Describe(Describer& d);

    void OnEnable() override;
    void OnDisable() override;

    /// Listeners added by code run after the designer bindings. They are not copied with the
    /// object.
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();

    /// Clicks the button when it is active in the hierarchy, enabled and interactable, and no
    /// canvas group above it forbids interaction: records "ui.click", runs the bindings in
    /// order and then the listeners. A binding that cannot run is written to the error log and
    /// the others still run. Answers whether it clicked.
    bool Click();

    /// Whether Click would click now.
    bool IsInteractable() const;

    /// The state it shows: Disabled when it cannot be clicked, else Pressed while `held`.
    ButtonState StateFor(bool held) const;
    /// The tint a state asks for: its colour times colorMultiplier.
    Color StateColor(ButtonState state) const;
    /// Brings the target graphic's tint to the state it is in, `held` telling whether the
    /// pointer that went down on it is still down over it: a fade when the tint asked for has
    /// changed since the last time, nothing otherwise. The UI system asks every frame, after
    /// the components' own steps, so a change made anywhere in a frame shows in that frame.
    void ShowState(bool held);
    /// The same, told whether the canvas groups above it let it be used and which graphic its
    /// own object has first (nullptr for none): the UI system keeps both and asks for every
    /// button on every frame, where looking them up for each one would cost most of an idle
    /// frame.
    void ShowState(bool held, bool groupsAllow, Graphic* ownGraphic);
    Graphic* TargetGraphic() const;

private:
    void RunBinding(std::size_t index, const ButtonBinding& binding);
    void ApplyTint(Color tint, float seconds);

    std::vector<std::function<void()>> listeners_;
    bool clicking_ = false;
    Color shownTint_ = Color::White();
    Ref<Graphic> tinted_;  // the graphic its tint was laid on
};

template <>
struct FieldCodec<ButtonBinding> {
    static void Read(const nlohmann::json& j, ButtonBinding& v, FieldContext& c);
    static void Write(const ButtonBinding& v, nlohmann::json& out);
    static void Copy(ButtonBinding& dst, const ButtonBinding& src, const CloneMap& map);
};

}  // namespace engine
