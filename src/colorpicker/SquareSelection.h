#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Physics2D.h"

namespace engine {
class Collider2D;
class Transform;
class World;
}  // namespace engine

/// The touch handling both colour pickers share. The square hangs from the picker's root at its
/// top-left corner and covers, in world units, the root's scale rightwards and downwards.
class SquareSelection {
public:
    struct Cell {
        int column;
        int row;
    };

    /// A press that lands on `square` (a point test through `hits`) selects it; a release ends
    /// the selection. A press elsewhere leaves it as it was.
    static void TrackPress(engine::World& world, engine::Vector2 point,
                           const engine::Collider2D* square,
                           std::vector<engine::RaycastHit2D>& hits, bool& selected);

    /// Moves the marker to `point` kept on the square, then answers the pixel under it: the
    /// square's width is measured as `columns` pixels and its height as `rows`, and the pixel
    /// must lie in a picture of width x height; nothing when it does not.
    static std::optional<Cell> MoveSelector(const engine::Transform& root,
                                            engine::Transform& selector,
                                            const engine::Transform& square, engine::Vector2 point,
                                            int columns, int rows, int width, int height);
};
