/*
 * Builds the world that the UI tests share: an installed UI system, registered components and one
 * canvas with sorting order 0. The Make helpers put boxes, images and buttons into it, and HitName
 * and DrawnNames turn the answers of the UI system into names that a test can compare. Switchboard
 * records the calls that button bindings make, and SceneContext turns paths in content into
 * objects of the same world.
 */
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Describer.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

using engine::Button;
using engine::ButtonBinding;
using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Graphic;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using engine::World;

namespace {

/// What a button binding reaches: writes every call into a shared journal.
class Switchboard : public engine::Component {
    ENGINE_COMPONENT(Switchboard)
public:
    // Not owned, so the vector must outlive the calls. While it is null nothing is written, but
    // Add still counts into total.
    std::vector<std::string>* journal = nullptr;
    int total = 0;

    // The strings given here are the names a binding uses for its operation, such as "Add".
    // journal is not described, so a test sets it by hand.
    static void Describe(engine::Describer& d) {
        Component::Describe(d);
        d.Field("total", &Switchboard::total);
        d.Method("Ping", &Switchboard::Ping);
        d.Method("Add", &Switchboard::Add);
        d.Method("Say", &Switchboard::Say);
    }
    void Ping() { Note("Ping"); }
    void Add(int amount) {
        total += amount;
        Note("Add " + std::to_string(amount));
    }
    void Say(std::string words) { Note("Say " + words); }

private:
    void Note(const std::string& what) {
        if (journal) {
            journal->push_back(gameObject().name() + "." + what);
        }
    }
};

/// Resolves binding targets by path from the scene root, as a content file would.
class SceneContext : public engine::FieldContext {
public:
    explicit SceneContext(World& world) : world_(world) {}
    GameObject* ResolveObject(const std::string& path) override { return world_.FindPath(path); }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string& path,
                                                      engine::AssetKind) override {
        // A field that names an asset cannot be read through this context; the attempt ends in a
        // FieldError.
        throw engine::FieldError("no assets here: " + path);
    }

private:
    World& world_;
};

// ---- a screen of UI -----------------------------------------------------------------------

class UiFixture : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so world_ must stay declared above ui_
    // to exist when InstallUi receives it.
    UiFixture() : ui_(engine::InstallUi(world_)) {
        engine::RegisterUiComponents(world_.registry());
        world_.registry().Add<Switchboard>();
        canvas_ = &MakeCanvas("Canvas", 0);
    }

    GameObject& MakeCanvas(const std::string& name, int order) {
        GameObject& o = world_.CreateObject(name);
        o.AddComponent<Canvas>().sortingOrder = order;
        return o;
    }

    /// An object with its rectangle at (x, y) of size (w, h), bottom-left pivot.
    GameObject& MakeBox(const std::string& name, GameObject& parent, Rect at) {
        GameObject& o = world_.CreateObject(name, &parent.transform());
        auto& r = o.AddComponent<RectTransform>();
        // With both anchors and the pivot at the parent's lower-left corner, x and y are offsets
        // from that corner: a box at (50, 50) inside one at (100, 100) starts at (150, 150) on the
        // screen.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {at.x, at.y};
        r.sizeDelta = {at.width, at.height};
        return o;
    }
    Image& MakeImage(const std::string& name, GameObject& parent, Rect at) {
        return MakeBox(name, parent, at).AddComponent<Image>();
    }
    Button& MakeButton(const std::string& name, Rect at) {
        GameObject& o = MakeBox(name, *canvas_, at);
        // The image gives a raycast something to hit; the button is then found from that graphic.
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    std::string HitName(Vector2 at) const {
        Graphic* hit = ui_.RaycastUi(at);
        return hit ? hit->gameObject().name() : "";
    }

    std::vector<std::string> DrawnNames() const {
        std::vector<std::string> names;
        // Runs from back to front, so the last name is the one on top.
        for (const Graphic* g : ui_.DrawOrder()) {
            names.push_back(g->gameObject().name());
        }
        return names;
    }

    World world_;
    engine::UiSystem& ui_;
    GameObject* canvas_ = nullptr;
};

}  // namespace
