#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/WorldSystem.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Component;
class ComponentRegistry;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
class World;
struct UiPlacement;

/// Finds what the pointer is over and turns presses on buttons into clicks.
///
/// Draw order: canvases by sortingOrder, equal orders in the order they were made; inside a
/// canvas, an object before its children and children in sibling order, so later siblings
/// and deeper children are on top. Inactive objects, disabled graphics and disabled canvases
/// are left out.
///
/// The pointer is "over UI" when a graphic with raycastTarget on, under no canvas group that
/// lets the pointer through, lies under it: labels without raycastTarget and see-through
/// groups do not count, a plain backdrop image does (it stops taps reaching the scene). A
/// control drawn in the world with sprites counts too, through its collider marked isControl.
///
/// The order, and the canvas groups above each graphic, are worked out once and kept until the
/// UI changes (see StructureChanged, and a canvas's sortingOrder), so asking what the pointer
/// is over every frame costs a walk over the graphics and their layouts, nothing more.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    /// The top-most graphic under a screen point that takes the pointer, or nullptr.
    Graphic* RaycastUi(Vector2 screen) const;
    /// A graphic that takes the pointer, or a world control's collider seen through the main
    /// camera, lies under the screen point.
    bool IsOverUi(Vector2 screen) const;
    /// The button a press at this point lands on: the one on the graphic hit, or on its
    /// nearest ancestor that has one.
    Button* ButtonAt(Vector2 screen) const;

    /// The graphics to draw this frame, back to front; fully transparent ones are left out.
    std::vector<const Graphic*> DrawOrder() const;

    /// A press that goes down and comes back up over the same button clicks it; released
    /// anywhere else it does nothing.
    void DispatchPointer() override;
    /// Every button on a canvas shows its state (see Button::ShowState): pressed while the
    /// pointer that went down on it is still down over it. After the components' steps, so
    /// what they changed in this frame shows in it.
    void Advance(float deltaTime, float unscaledDeltaTime) override;
    /// A change at an object of a layer, or at one right under it, means the order is made
    /// again; changes elsewhere (the scene's effects and items) leave it as it is.
    void StructureChanged(const GameObject& object) override;

private:
    struct Drawn {
        Graphic* graphic;
        std::uint32_t node;         // its object, in nodes_
        std::uint32_t groupsBegin;  // its enabled canvas groups, in groups_
        std::uint32_t groupsEnd;
    };
    /// An object of a layer as the layout sees it: a canvas covers the screen, an object with
    /// a RectTransform is laid out inside its parent, any other takes its parent's place.
    struct Node {
        const RectTransform* rect;
        const Transform* transform;
        std::int32_t parent;  // in nodes_; -1 for a canvas
    };
    struct Layer {
        const Canvas* canvas;
        int sortingOrder;
    };
    enum class UiKind : std::uint8_t { Unknown, Graphic, Group, Canvas, Rect, Button, Other };
    UiKind KindOf(const Component& component) const;
    /// The graphics back to front, made again when the UI has changed since.
    const std::vector<Drawn>& Order() const;
    void Rebuild() const;
    void Collect(GameObject& object, std::int32_t parentNode) const;
    /// Where a node lies now, worked out once per question (see queryStamp_).
    const UiPlacement& PlacementOf(std::uint32_t node) const;
    bool BlocksRaycasts(const Drawn& d) const;
    float GroupAlpha(const Drawn& d) const;
    void Press(Vector2 screen);
    void Release(Vector2 screen);

    World& world_;
    Ref<Button> pressed_;
    mutable Ref<Camera> pointerCamera_;  // sees the world controls under the pointer
    mutable std::vector<Drawn> order_;
    struct Control {
        Button* button;
        Graphic* ownGraphic;        // the first one on its object, as GetComponent finds it
        std::uint32_t groupsBegin;  // the enabled canvas groups above it, in groups_
        std::uint32_t groupsEnd;
    };
    mutable std::vector<Control> buttons_;  // the enabled ones of the layers, in draw order
    bool GroupsInteractable(const Control& c) const;
    mutable std::vector<CanvasGroup*> groups_;
    mutable std::vector<Node> nodes_;
    mutable std::vector<UiKind> kinds_;            // by component type id
    mutable std::vector<UiPlacement> placements_;  // by node
    mutable std::vector<std::uint64_t> placedAt_;  // by node: the question it was placed for
    mutable std::uint64_t queryStamp_ = 0;
    mutable std::vector<Layer> layers_;
    mutable std::vector<CanvasGroup*> chain_;  // groups above the object being collected
    mutable std::unordered_set<const GameObject*>
        members_;  // the nodes and the canvases' ancestors
    mutable bool built_ = false;
    mutable bool dirty_ = false;
};

/// Adds the UI system to a world (once), lets Input ask it whether the pointer is over UI,
/// and answers it.
UiSystem& InstallUi(World& world);

/// Canvas, RectTransform, Image, Text, CanvasGroup, Button and HorizontalLayoutGroup.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
