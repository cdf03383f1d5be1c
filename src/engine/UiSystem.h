#pragma once

#include <cstdint>
#include <vector>

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/WorldSystem.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ComponentRegistry;
class GameObject;
class Graphic;
class World;

/// Finds what the pointer is over and turns presses on buttons into clicks.
///
/// Draw order: canvases by sortingOrder, equal orders in the order they were made; inside a
/// canvas, an object before its children and children in sibling order, so later siblings
/// and deeper children are on top. Inactive objects, disabled graphics and disabled canvases
/// are left out.
///
/// The pointer is "over UI" when a graphic with raycastTarget on, under no canvas group that
/// lets the pointer through, lies under it: labels without raycastTarget and see-through
/// groups do not count, a plain backdrop image does (it stops taps reaching the scene).
///
/// The order, and the canvas groups above each graphic, are worked out once and kept until the
/// UI changes (see World::NoteStructureChange, and a canvas's sortingOrder), so asking what the
/// pointer is over every frame costs a walk over the graphics and nothing more.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    /// The top-most graphic under a screen point that takes the pointer, or nullptr.
    Graphic* RaycastUi(Vector2 screen) const;
    bool IsOverUi(Vector2 screen) const { return RaycastUi(screen) != nullptr; }
    /// The button a press at this point lands on: the one on the graphic hit, or on its
    /// nearest ancestor that has one.
    Button* ButtonAt(Vector2 screen) const;

    /// The graphics to draw this frame, back to front; fully transparent ones are left out.
    std::vector<const Graphic*> DrawOrder() const;

    /// A press that goes down and comes back up over the same button clicks it; released
    /// anywhere else it does nothing.
    void DispatchPointer() override;

private:
    struct Drawn {
        Graphic* graphic;
        std::uint32_t groupsBegin;  // its enabled canvas groups, in groups_
        std::uint32_t groupsEnd;
    };
    struct Layer {
        const Canvas* canvas;
        int sortingOrder;
    };
    /// The graphics back to front, made again when the UI has changed since.
    const std::vector<Drawn>& Order() const;
    void Rebuild() const;
    void Collect(GameObject& object, bool isLayerRoot) const;
    bool BlocksRaycasts(const Drawn& d) const;
    float GroupAlpha(const Drawn& d) const;
    void Press(Vector2 screen);
    void Release(Vector2 screen);

    World& world_;
    Ref<Button> pressed_;
    mutable std::vector<Drawn> order_;
    mutable std::vector<CanvasGroup*> groups_;
    mutable std::vector<Layer> layers_;
    mutable std::vector<CanvasGroup*> chain_;  // groups above the object being collected
    mutable std::uint64_t builtAt_ = 0;
    mutable bool built_ = false;
};

/// Adds the UI system to a world (once), lets Input ask it whether the pointer is over UI,
/// and answers it.
UiSystem& InstallUi(World& world);

/// Canvas, RectTransform, Image, Text, CanvasGroup and Button.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
