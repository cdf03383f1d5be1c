#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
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

/// A control the player taps. A tap counts when the pointer goes down and comes back up over
/// the same button (see UiSystem); the runner's "click" step calls Click directly.
class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    static void Describe(Describer& d);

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

private:
    void RunBinding(std::size_t index, const ButtonBinding& binding);

    std::vector<std::function<void()>> listeners_;
    bool clicking_ = false;
};

template <>
struct FieldCodec<ButtonBinding> {
    static void Read(const nlohmann::json& j, ButtonBinding& v, FieldContext& c);
    static nlohmann::json Write(const ButtonBinding& v);
    static void Copy(ButtonBinding& dst, const ButtonBinding& src, const CloneMap& map);
};

}  // namespace engine
