#pragma once

#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Physics2D.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

/// A picker over a fixed picture: the child "ColorPicker" shows it and the child "Selector"
/// marks the pixel last touched, whose colour becomes `Color`.
class ColorPickerSimple : public engine::Component {
    ENGINE_COMPONENT(ColorPickerSimple)
public:
    engine::Color Color = engine::Color::White();

    ColorPickerSimple();

    static void Describe(engine::Describer& d);
    void Awake() override;
    void Update() override;

    /// Pixel width and height of the texture behind the picture's sprite; 0 without one.
    int Width() const;
    int Height() const;

    /// The picture's pixels as read when the picker was made, row 0 at the bottom.
    const std::vector<engine::Color>& colours() const { return Data; }
    bool IsSelected() const { return Selected; }

private:
    std::vector<engine::Color> Data;
    bool Selected = false;
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    engine::Ref<engine::GameObject> ColorPicker;
    engine::Ref<engine::GameObject> Selector;
    engine::Ref<engine::BoxCollider2D> Collider;
    engine::Ref<engine::Camera> Camera;
    std::vector<engine::RaycastHit2D> HitsBuffer;
};
