/*
 * Picks a goal colour from `allowBurn` in each Update, then moves the sprite's colour a share of
 * the remaining way towards it. Start has to run first, since the colour it reads from the sprite
 * is the one returned to when the glow ends.
 */
#include "smoking/SS_AshBurning.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"

void SS_AshBurning::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("spriteRenderer", &SS_AshBurning::spriteRenderer)
        .Field("originalColor", &SS_AshBurning::originalColor)
        .Field("targetColor", &SS_AshBurning::targetColor)
        .Field("allowBurn", &SS_AshBurning::allowBurn)
        .Field("TargetValue", &SS_AshBurning::TargetValue)
        .Field("LerpSpeed", &SS_AshBurning::LerpSpeed);
}

void SS_AshBurning::Start() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) {
        originalColor = spriteRenderer->color;
    }
    targetColor = originalColor;
    allowBurn = false;
}

void SS_AshBurning::Update() {
    if (allowBurn) {
        targetColor.a = TargetValue;
    } else {
        targetColor = originalColor;
    }
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) {
        return;
    }
    // With LerpSpeed 1 and a 0.02 s frame, t is 0.02, so an alpha of 0 heading for 1 becomes 0.02.
    // The upper clamp keeps a long frame from overshooting the goal.
    const float t = std::clamp(LerpSpeed * Time().deltaTime(), 0.0f, 1.0f);
    engine::Color& c = sprite->color;
    c.r += (targetColor.r - c.r) * t;
    c.g += (targetColor.g - c.g) * t;
    c.b += (targetColor.b - c.b) * t;
    c.a += (targetColor.a - c.a) * t;
}
