#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

/// The ember at the tip: while `allowBurn` is set its sprite eases towards the glow (its own
/// colour with the alpha `TargetValue`), otherwise back to the colour it started with.
class SS_AshBurning : public engine::Component {
    ENGINE_COMPONENT(SS_AshBurning)
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color originalColor;
    engine::Color targetColor;
    bool allowBurn = false;
    /// The glow's alpha, 0..1.
    float TargetValue = 1;
    /// Share of the way to the goal covered per second.
    float LerpSpeed = 1;

    static void Describe(engine::Describer& d);
    void Start() override;
    void Update() override;
};
