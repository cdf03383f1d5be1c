#include "colorpicker/SquareSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider2D.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

constexpr float kRayLength = 0.01f;

/// Limited to the span between two edges, whichever way round they come.
float Between(float value, float edgeA, float edgeB) {
    return std::clamp(value, std::min(edgeA, edgeB), std::max(edgeA, edgeB));
}

/// Toward zero, or nothing for a value no pixel index can be (a zero scale divides to it).
std::optional<int> Truncated(float value) {
    if (!(std::fabs(value) < 1e9f)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

void SquareSelection::TrackPress(engine::World& world, engine::Vector2 point,
                                 const engine::Collider2D* square,
                                 std::vector<engine::RaycastHit2D>& hits, bool& selected) {
    const engine::Input& input = world.input();
    if (input.GetMouseButtonDown(0)) {
        auto* physics = world.System<engine::Physics2D>();
        if (physics && square && !hits.empty() &&
            physics->RaycastNonAlloc(point, {0, 0}, hits, kRayLength) > 0 &&
            hits.front().collider == square) {
            selected = true;
        }
    }
    // Checked on its own, not only when no press began: a tap that goes down and up within one
    // frame must not leave the square selected for the next press, wherever that lands.
    if (input.GetMouseButtonUp(0)) {
        selected = false;
    }
}

std::optional<SquareSelection::Cell> SquareSelection::MoveSelector(
    const engine::Transform& root, engine::Transform& selector, const engine::Transform& square,
    engine::Vector2 point, int columns, int rows, int width, int height) {
    const engine::Vector3 corner = root.position();
    const engine::Vector3 scale = root.lossyScale();
    selector.position({Between(point.x, corner.x, corner.x + scale.x),
                       Between(point.y, corner.y - scale.y, corner.y), 0});
    const engine::Vector3 marker = selector.position();
    const engine::Vector3 origin = square.position();
    const std::optional<int> across =
        Truncated((marker.x - origin.x) * static_cast<float>(columns) / scale.x);
    const std::optional<int> down =
        Truncated((origin.y - marker.y) * static_cast<float>(rows) / scale.y);
    if (!across || !down) {
        return std::nullopt;
    }
    int column = *across;
    int row = rows - *down;
    if (column == width) {
        column = width - 1;
    }
    if (row == height) {
        row = height - 1;
    }
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return std::nullopt;
    }
    return Cell{column, row};
}
