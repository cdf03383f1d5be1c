/*
 * Flattens the canvases of a world into back-to-front lists of graphics and buttons, and answers
 * from them what is under the pointer, what to draw and which button a press belongs to. Rebuild
 * fills the lists through the recursive Collect; queries reach them through Order, which rebuilds
 * first when StructureChanged has set the dirty flag or a canvas's sorting order differs from the
 * one noted. Positions are not part of that cache: RaycastUi raises a stamp, and PlacementOf lays
 * nodes out again on demand. DispatchPointer remembers the pressed button across frames, and
 * Advance passes the buttons their state.
 */
#include "engine/UiSystem.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

const std::vector<UiSystem::Drawn>& UiSystem::Order() const {
    bool valid = built_ && !dirty_;
    // A write to sortingOrder is found by comparing it with the copy taken at the last rebuild.
    // The loop tests valid first, so the stored canvas pointers are not read once the lists are
    // dirty.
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
    buttons_.clear();
    groups_.clear();
    layers_.clear();
    nodes_.clear();
    std::vector<Canvas*> canvases = world_.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->enabled(); });
    // Creation order already holds; a stable sort keeps it among equal orders.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // Canvases A, B and C with orders 5, 0 and 5 are collected as B, A, C, so C ends up on top.
    for (Canvas* canvas : canvases) {
        layers_.push_back({canvas, canvas->sortingOrder});
        // The groups above the canvas's own object count for everything on it.
        chain_.clear();
        // These go in nearest first, unlike the groups Collect adds on its way down. The order
        // does not matter, since the readers only multiply alphas or look for one group that
        // refuses.
        for (const Transform* t = canvas->transform().parent(); t; t = t->parent()) {
            for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
                if (group->enabled()) {
                    chain_.push_back(group);
                }
            }
        }
        Collect(canvas->gameObject(), -1);
    }
    placements_.resize(nodes_.size());
    // Zero means not placed: the stamp starts at 0 and is raised right below, so it never matches
    // a fresh entry.
    placedAt_.assign(nodes_.size(), 0);
    ++queryStamp_;
    members_.clear();
    for (const Node& n : nodes_) {
        members_.insert(&n.transform->gameObject());
    }
    // Ancestors of a canvas have no node, yet their groups and active state affect the layer, so
    // changes at them must count too.
    for (const Layer& layer : layers_) {
        for (const Transform* t = layer.canvas->transform().parent(); t; t = t->parent()) {
            members_.insert(&t->gameObject());
        }
    }
    built_ = true;
    dirty_ = false;
}

// Only sets a flag, so many changes in one frame cost one rebuild, made when Order is next asked.
void UiSystem::StructureChanged(const GameObject& object) {
    if (!built_ || dirty_) {
        return;
    }
    const Transform* parent = object.transform().parent();
    // The parent test catches an object newly put under a known node, which is not a member itself
    // yet. The canvas test catches a new layer anywhere in the scene.
    dirty_ = members_.count(&object) != 0 ||
             (parent && members_.count(&parent->gameObject()) != 0) ||
             object.GetComponent<Canvas>() != nullptr;
}

UiSystem::UiKind UiSystem::KindOf(const Component& c) const {
    // Told once per type: a type is what it is for good.
    const std::uint32_t id = c.Descriptor().id();
    // With 3 entries and id 7 the table grows to 8, the new slots Unknown. This comes before the
    // reference below is taken, because growing may move the entries.
    if (id >= kinds_.size()) {
        kinds_.resize(id + 1, UiKind::Unknown);
    }
    UiKind& kind = kinds_[id];
    if (kind == UiKind::Unknown) {
        kind = dynamic_cast<const Graphic*>(&c)         ? UiKind::Graphic
               : dynamic_cast<const CanvasGroup*>(&c)   ? UiKind::Group
               : dynamic_cast<const Canvas*>(&c)        ? UiKind::Canvas
               : dynamic_cast<const RectTransform*>(&c) ? UiKind::Rect
               : dynamic_cast<const Button*>(&c)        ? UiKind::Button
                                                        : UiKind::Other;
    }
    return kind;
}

// Appends an object's own graphics before going into its children, which is what makes the list
// back to front. The chain holds the enabled groups from above on entry and must be the same again
// on return.
void UiSystem::Collect(GameObject& object, std::int32_t parentNode) const {
    const bool isLayerRoot = parentNode < 0;
    // The object's own flag is enough: the canvases found are active in the hierarchy, and the
    // walk stops at the first inactive object below them.
    if (!object.activeSelf() || object.IsDestroyed()) {
        return;
    }
    const RectTransform* rect = nullptr;
    Graphic* ownGraphic = nullptr;
    const std::size_t chainSize = chain_.size();
    const std::size_t drawnBefore = order_.size();
    const std::size_t buttonsBefore = buttons_.size();
    // The index this object's node will get. Nothing is added to nodes_ between here and the push
    // below, so graphics can store it already.
    const auto node = static_cast<std::uint32_t>(nodes_.size());
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) {
            continue;
        }
        switch (KindOf(*c)) {
            case UiKind::Canvas:
                // Components listed before the canvas may have added entries, so these are taken
                // back, and no node is made. Rebuild collects the nested canvas from its own list
                // if it is enabled; if not, its whole subtree stays out.
                if (!isLayerRoot) {
                    // A layer of its own, sorted with the other canvases.
                    order_.resize(drawnBefore);
                    buttons_.resize(buttonsBefore);
                    chain_.resize(chainSize);
                    return;
                }
                break;
            case UiKind::Rect:
                rect = rect ? rect : static_cast<const RectTransform*>(c.get());
                break;
            case UiKind::Group:
                if (c->enabled()) {
                    chain_.push_back(static_cast<CanvasGroup*>(c.get()));
                }
                break;
            case UiKind::Graphic:
                // The first graphic counts as the object's own even when disabled, though only
                // enabled ones are drawn.
                ownGraphic = ownGraphic ? ownGraphic : static_cast<Graphic*>(c.get());
                if (c->enabled()) {
                    // The groups are known once every component is seen.
                    order_.push_back({static_cast<Graphic*>(c.get()), node, 0, 0});
                }
                break;
            case UiKind::Button:
                if (c->enabled()) {
                    buttons_.push_back({static_cast<Button*>(c.get()), nullptr, 0, 0});
                }
                break;
            case UiKind::Other:
            case UiKind::Unknown:
                break;
        }
    }
    nodes_.push_back({isLayerRoot ? nullptr : rect, &object.transform(), parentNode});
    // With 5 entries in groups_ and a chain of 2, the range becomes 5 to 7, end excluded. Objects
    // that add nothing to draw or press store no copy.
    if (order_.size() > drawnBefore || buttons_.size() > buttonsBefore) {
        // The graphics and buttons of this object share one copy of the chain.
        const auto begin = static_cast<std::uint32_t>(groups_.size());
        groups_.insert(groups_.end(), chain_.begin(), chain_.end());
        const auto end = static_cast<std::uint32_t>(groups_.size());
        for (std::size_t i = drawnBefore; i < order_.size(); ++i) {
            order_[i].groupsBegin = begin;
            order_[i].groupsEnd = end;
        }
        for (std::size_t i = buttonsBefore; i < buttons_.size(); ++i) {
            buttons_[i].ownGraphic = ownGraphic;
            buttons_[i].groupsBegin = begin;
            buttons_[i].groupsEnd = end;
        }
    }
    for (Transform* child : object.transform().children()) {
        Collect(child->gameObject(), static_cast<std::int32_t>(node));
    }
    // Drops this object's groups, so that its siblings do not inherit them.
    chain_.resize(chainSize);
}

// Places the ancestors first by recursion, then stores the result under the current stamp. Two hit
// tests under the same panel within one question therefore lay the panel out once.
const UiPlacement& UiSystem::PlacementOf(std::uint32_t node) const {
    if (placedAt_[node] != queryStamp_) {
        const Node& n = nodes_[node];
        if (n.parent < 0) {
            placements_[node] = UiPlacement::Screen(world_.screenSize());
        } else {
            // This reference stays valid while the entry below is written, because placements_ is
            // resized only in Rebuild.
            const UiPlacement& outer = PlacementOf(static_cast<std::uint32_t>(n.parent));
            placements_[node] =
                n.rect ? UiPlacement::Inside(outer, *n.rect, n.transform->localScale()) : outer;
        }
        placedAt_[node] = queryStamp_;
    }
    return placements_[node];
}

// A single group that lets the pointer through is enough to refuse; with no groups the graphic
// takes it.
bool UiSystem::BlocksRaycasts(const Drawn& d) const {
    for (std::uint32_t i = d.groupsBegin; i < d.groupsEnd; ++i) {
        if (!groups_[i]->blocksRaycasts) {
            return false;
        }
    }
    return true;
}

bool UiSystem::GroupsInteractable(const Control& c) const {
    for (std::uint32_t i = c.groupsBegin; i < c.groupsEnd; ++i) {
        if (!groups_[i]->interactable) {
            return false;
        }
    }
    return true;
}

// Nested groups multiply: two at 0.5 give 0.25, and an empty range gives 1.
float UiSystem::GroupAlpha(const Drawn& d) const {
    float product = 1;
    for (std::uint32_t i = d.groupsBegin; i < d.groupsEnd; ++i) {
        product *= groups_[i]->alpha();
    }
    return product;
}

Graphic* UiSystem::RaycastUi(Vector2 screen) const {
    const std::vector<Drawn>& order = Order();
    // Layouts may have moved since the last question: each node is placed again, once, and
    // only those under a graphic that could take the pointer.
    ++queryStamp_;
    // Walks from the top down, so the first match is the top-most. The cheap flags are tested
    // before the rectangle, which may need a layout.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = it->graphic;
        if (g->raycastTarget && BlocksRaycasts(*it) &&
            PlacementOf(it->node).ScreenRect().Contains(screen)) {
            return g;
        }
    }
    return nullptr;
}

bool UiSystem::IsOverUi(Vector2 screen) const {
    if (RaycastUi(screen)) {
        return true;
    }
    Physics2D* physics = world_.System<Physics2D>();
    if (!physics || !physics->HasControls()) {
        return false;
    }
    // The camera is kept while it stays live: looking it up makes a list, every frame.
    if (!pointerCamera_ || !pointerCamera_->isActiveAndEnabled()) {
        pointerCamera_ = Camera::main(world_);
    }
    // Without a main camera the screen point is used as the world point unchanged.
    const Vector2 point =
        pointerCamera_ ? pointerCamera_->ScreenToWorldPoint({screen.x, screen.y, 0}).XY() : screen;
    return physics->ControlAt(point);
}

// Only the top-most hit counts: a graphic with no button on it or above it in the hierarchy hides
// a button drawn beneath it.
Button* UiSystem::ButtonAt(Vector2 screen) const {
    Graphic* hit = RaycastUi(screen);
    return hit ? hit->gameObject().GetComponentInParent<Button>() : nullptr;
}

std::vector<const Graphic*> UiSystem::DrawOrder() const {
    std::vector<const Graphic*> out;
    for (const Drawn& d : Order()) {
        if (d.graphic->DrawnColor().a * GroupAlpha(d) > 0) {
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
    // Press runs before Release, so a quick tap has its button stored by the time Release
    // compares, and clicks within this frame.
    if (down) {
        Press(at);
    }
    if (up) {
        Release(at);
    }
}

void UiSystem::Advance(float, float) {
    const Input& input = world_.input();
    // Looked up only while a press is held on a button, and once for all of them.
    Button* held = nullptr;
    // pressed_ is kept when the pointer slides off, so the button shows as held again if the
    // pointer comes back before release.
    if (Button* pressed = pressed_.Get(); pressed && input.GetMouseButton()) {
        held = ButtonAt(input.mousePosition()) == pressed ? pressed : nullptr;
    }
    // Called for its effect on buttons_: with nothing held, no query above has brought the list up
    // to date.
    Order();
    for (const Control& control : buttons_) {
        control.button->ShowState(control.button == held, GroupsInteractable(control),
                                  control.ownGraphic);
    }
}

void UiSystem::Press(Vector2 screen) {
    pressed_ = ButtonAt(screen);
}

// The press is cleared before Click runs, so it is already over for whatever the click sets off.
// Released over another button or none, it ends without a click.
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
    // The query keeps a reference to the system, which holds because the world owns it through a
    // pointer and its address does not move. The early return above keeps a second call from
    // replacing either.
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
    registry.Add<HorizontalLayoutGroup>();
}

}  // namespace engine
