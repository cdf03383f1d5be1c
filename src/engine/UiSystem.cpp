#include "engine/UiSystem.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

const std::vector<UiSystem::Drawn>& UiSystem::Order() const {
    bool valid = built_ && builtAt_ == world_.structureVersion();
    for (std::size_t i = 0; valid && i < layers_.size(); ++i) {
        valid = layers_[i].canvas->sortingOrder == layers_[i].sortingOrder;
    }
    if (!valid) {
        Rebuild();
    }
    return order_;
}

void UiSystem::Rebuild() const {
    order_.clear();
    groups_.clear();
    layers_.clear();
    std::vector<Canvas*> canvases = world_.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->enabled(); });
    // Creation order already holds; a stable sort keeps it among equal orders.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases) {
        layers_.push_back({canvas, canvas->sortingOrder});
        // The groups above the canvas's own object count for everything on it.
        chain_.clear();
        for (const Transform* t = canvas->transform().parent(); t; t = t->parent()) {
            for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
                if (group->enabled()) {
                    chain_.push_back(group);
                }
            }
        }
        Collect(canvas->gameObject(), true);
    }
    builtAt_ = world_.structureVersion();
    built_ = true;
}

void UiSystem::Collect(GameObject& object, bool isLayerRoot) const {
    if (!object.activeSelf() || object.IsDestroyed()) {
        return;
    }
    if (!isLayerRoot && object.GetComponent<Canvas>()) {
        return;  // a layer of its own, sorted with the other canvases
    }
    const std::size_t chainSize = chain_.size();
    for (const auto& c : object.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get());
            group && group->enabled() && !group->IsDestroyed()) {
            chain_.push_back(group);
        }
    }
    // The graphics of this object share one copy of the chain.
    const auto begin = static_cast<std::uint32_t>(groups_.size());
    const auto end = static_cast<std::uint32_t>(begin + chain_.size());
    const std::size_t drawnBefore = order_.size();
    for (const auto& c : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get());
            graphic && graphic->enabled() && !graphic->IsDestroyed()) {
            order_.push_back({graphic, begin, end});
        }
    }
    if (order_.size() > drawnBefore) {
        groups_.insert(groups_.end(), chain_.begin(), chain_.end());
    }
    for (Transform* child : object.transform().children()) {
        Collect(child->gameObject(), false);
    }
    chain_.resize(chainSize);
}

bool UiSystem::BlocksRaycasts(const Drawn& d) const {
    for (std::uint32_t i = d.groupsBegin; i < d.groupsEnd; ++i) {
        if (!groups_[i]->blocksRaycasts) {
            return false;
        }
    }
    return true;
}

float UiSystem::GroupAlpha(const Drawn& d) const {
    float product = 1;
    for (std::uint32_t i = d.groupsBegin; i < d.groupsEnd; ++i) {
        product *= groups_[i]->alpha();
    }
    return product;
}

Graphic* UiSystem::RaycastUi(Vector2 screen) const {
    const std::vector<Drawn>& order = Order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = it->graphic;
        if (g->raycastTarget && BlocksRaycasts(*it) && g->ScreenRect().Contains(screen)) {
            return g;
        }
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(Vector2 screen) const {
    Graphic* hit = RaycastUi(screen);
    return hit ? hit->gameObject().GetComponentInParent<Button>() : nullptr;
}

std::vector<const Graphic*> UiSystem::DrawOrder() const {
    std::vector<const Graphic*> out;
    for (const Drawn& d : Order()) {
        if (d.graphic->color.a * GroupAlpha(d) > 0) {
            out.push_back(d.graphic);
        }
    }
    return out;
}

void UiSystem::DispatchPointer() {
    const Input& input = world_.input();
    const bool down = input.GetMouseButtonDown();
    const bool up = input.GetMouseButtonUp();
    const Vector2 at = input.mousePosition();
    // Both in one frame: still held afterwards means it was released and pressed again,
    // otherwise it was a quick tap. Only the last position is known, so both use it.
    if (down && up && input.GetMouseButton()) {
        Release(at);
        Press(at);
        return;
    }
    if (down) {
        Press(at);
    }
    if (up) {
        Release(at);
    }
}

void UiSystem::Press(Vector2 screen) {
    pressed_ = ButtonAt(screen);
}

void UiSystem::Release(Vector2 screen) {
    Button* pressed = pressed_.Get();
    pressed_.Reset();
    if (pressed && ButtonAt(screen) == pressed) {
        pressed->Click();
    }
}

UiSystem& InstallUi(World& world) {
    if (UiSystem* existing = world.System<UiSystem>()) {
        return *existing;
    }
    UiSystem& ui = world.AddSystem<UiSystem>(world);
    world.input().SetOverUiQuery([&ui](Vector2 screen) { return ui.IsOverUi(screen); });
    return ui;
}

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<Canvas>();
    registry.Add<RectTransform>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<CanvasGroup>();
    registry.Add<Button>();
}

}  // namespace engine
