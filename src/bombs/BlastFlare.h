#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

/// The fireball of a blast effect: while the effect it watches plays, its picture swells from
/// `startScale` to `endScale` and fades out over `seconds`; the rest of the time it is hidden.
/// The blast's sparks are the effect's own particles.
class BlastFlare : public engine::Component {
    ENGINE_COMPONENT(BlastFlare)
public:
    engine::Ref<engine::ParticleSystem> effect;
    engine::Ref<engine::SpriteRenderer> flare;
    float startScale = 0.4f;
    float endScale = 1.6f;
    float seconds = 0.8f;

    static void Describe(engine::Describer& d);
    void Start() override;
    void Update() override;

    /// The flare shows now.
    bool shown() const;

private:
    bool _wasPlaying = false;
    double _startedAt = 0;
    float _alpha = 1;
};
