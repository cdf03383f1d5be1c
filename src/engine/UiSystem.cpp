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

namespace {

void CollectGraphics(GameObject& object, bool isLayerRoot, std::vector<Graphic*>& out) {
    if (!object.activeSelf() || object.IsDestroyed()) {
        return;
    }
    if (!isLayerRoot && object.GetComponent<Canvas>()) {
        return;  // a layer of its own, sorted with the other canvases
    }
    for (const auto& c : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get());
            graphic && graphic->enabled() && !graphic->IsDestroyed()) {
            out.push_back(graphic);
        }
    }
    for (Transform* child : object.transform().children()) {
        CollectGraphics(child->gameObject(), false, out);
    }
}

}  // namespace

std::vector<Graphic*> UiSystem::BackToFront() const {
    std::vector<Canvas*> canvases = world_.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->enabled(); });
    // Creation order already holds; a stable sort keeps it among equal orders.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> out;
    for (Canvas* canvas : canvases) {
        CollectGraphics(canvas->gameObject(), true, out);
    }
    return out;
}

Graphic* UiSystem::RaycastUi(Vector2 screen) const {
    const std::vector<Graphic*> graphics = BackToFront();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget && CanvasGroup::BlocksRaycastsAbove(g->gameObject()) &&
            g->ScreenRect().Contains(screen)) {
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
    for (const Graphic* g : BackToFront()) {
        if (g->EffectiveAlpha() > 0) {
            out.push_back(g);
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
