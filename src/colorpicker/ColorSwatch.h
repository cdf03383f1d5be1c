#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

/// Shows one colour: the tint of the sprite on its own object.
class ColorSwatch : public engine::Component {
    ENGINE_COMPONENT(ColorSwatch)
public:
    void Start() override;

    /// The sprite's tint; white when the object has no sprite renderer. Usable before the
    /// swatch's first frame: a picker may set its colour while the scene is still being made.
    engine::Color Color();
    void Color(engine::Color color);

private:
    void FindSprite();

    engine::Ref<engine::SpriteRenderer> Sprite;
};
