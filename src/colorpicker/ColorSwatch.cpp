/*
 * Reads and writes the tint of the object's sprite renderer, which every access looks up again for
 * as long as none has been found.
 */
#include "colorpicker/ColorSwatch.h"

#include "engine/GameObject.h"

void ColorSwatch::Start() {
    FindSprite();
}

void ColorSwatch::FindSprite() {
    if (!Sprite) {
        Sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    }
}

engine::Color ColorSwatch::Color() {
    FindSprite();
    return Sprite ? Sprite->color : engine::Color::White();
}

void ColorSwatch::Color(engine::Color color) {
    FindSprite();
    if (Sprite) {
        Sprite->color = color;
    }
}
