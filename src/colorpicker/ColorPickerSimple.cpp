/*
 * Picks a colour from a fixed picture by reading the pixel under the touch point. Awake looks up
 * the child objects, keeps the picture's pixels in Data and starts from white. On each Update the
 * press state is refreshed first, then the marker is moved, and the cell it lands on becomes an
 * index into Data. Without a held press, a marker or a cell, Color keeps its last value.
 */
#include "colorpicker/ColorPickerSimple.h"

#include <optional>

#include "colorpicker/SquareSelection.h"
#include "colorpicker/TouchPoint.h"
#include "engine/Asset.h"
#include "engine/Describer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/World.h"

ColorPickerSimple::ColorPickerSimple() : HitsBuffer(1) {}

void ColorPickerSimple::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("Color", &ColorPickerSimple::Color);
}

void ColorPickerSimple::Awake() {
    Camera = engine::Camera::main(world());
    if (engine::Transform* square = transform().Find("ColorPicker")) {
        ColorPicker = &square->gameObject();
        SpriteRenderer = square->gameObject().GetComponent<engine::SpriteRenderer>();
        Collider = square->gameObject().GetComponent<engine::BoxCollider2D>();
    }
    if (engine::Transform* marker = transform().Find("Selector")) {
        Selector = &marker->gameObject();
    }
    // A picture without pixels of its own (vector art, a PNG) offers nothing to pick.
    if (SpriteRenderer && SpriteRenderer->sprite && SpriteRenderer->sprite->texture()) {
        // Data is this picker's own copy, read once, so later changes to the texture or sprite do
        // not reach it.
        Data = SpriteRenderer->sprite->texture()->GetPixels();
    }
    Color = engine::Color::White();
}

// Asks the current sprite on each call rather than Data, so after a sprite swap the two can
// disagree.
int ColorPickerSimple::Width() const {
    if (!SpriteRenderer || !SpriteRenderer->sprite || !SpriteRenderer->sprite->texture()) {
        return 0;
    }
    return SpriteRenderer->sprite->texture()->width();
}

int ColorPickerSimple::Height() const {
    if (!SpriteRenderer || !SpriteRenderer->sprite || !SpriteRenderer->sprite->texture()) {
        return 0;
    }
    return SpriteRenderer->sprite->texture()->height();
}

void ColorPickerSimple::Update() {
    const engine::Vector2 point = TouchPoint::World(world(), Camera);
    // Runs before the early return so that the press state stays current even on frames that pick
    // nothing.
    SquareSelection::TrackPress(world(), point, Collider.Get(), HitsBuffer, Selected);
    if (!Selected || !world().input().GetMouseButton(0) || !Selector || !ColorPicker) {
        return;
    }
    const int width = Width();
    const int height = Height();
    const std::optional<SquareSelection::Cell> cell =
        SquareSelection::MoveSelector(transform(), Selector->transform(), ColorPicker->transform(),
                                      point, width, height, width, height);
    if (!cell) {
        return;
    }
    // Pixels lie row after row: with a width of 4, column 2 of row 1 is 2 + 1 * 4 = 6.
    const std::size_t index = static_cast<std::size_t>(cell->column) +
                              static_cast<std::size_t>(cell->row) * static_cast<std::size_t>(width);
    // The sprite may have been swapped for a bigger one since its pixels were read.
    if (index < Data.size()) {
        Color = Data[index];
    }
}
