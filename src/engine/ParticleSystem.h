#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A particle effect (muzzle flash, sparks, smoke). It runs on game time: a time scale of 0
/// holds it. While it plays it emits `emissionRate` particles a second, each living
/// `startLifetime` seconds; a non-looping one stops emitting, and stops playing, after
/// `duration`. The frontend draws ParticleCount() particles in `startColor`.
///
/// It plays only while enabled and active: Play on a disabled or inactive one is ignored, and
/// disabling or deactivating it stops it and clears its particles.
///
/// An effect with a `startSize` is soft: its particles drift from the object at `velocity`,
/// each with a sideways share of `spread`, grow from `startSize` to `endSize`, fade in over the
/// first `fadeIn` of their life and out to `endAlpha` (smoke, steam, a flame's glow). Each
/// particle's path is fixed by its birth, so the same game time always shows the same cloud.
///
/// Trace: "particles.play" {"object"} when it starts, "particles.stop" {"object"} when Stop
/// or deactivation cuts it while it plays. Reaching the end of `duration` records nothing.
/// One particle of a soft effect as it stands now, relative to the effect's object.
struct Particle {
    /// World units from the object.
    Vector2 offset;
    /// World units across.
    float size = 0;
    /// 0..1, to multiply with the start colour's alpha.
    float alpha = 1;
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    Color startColor = Color::White();
    /// Seconds of one round of emission.
    float duration = 5;
    bool loop = true;
    /// Plays each time the effect becomes enabled and active, as on the phone engine.
    bool playOnAwake = true;
    /// Particles a second.
    float emissionRate = 10;
    /// Seconds each particle lives.
    float startLifetime = 5;
    /// World units across a soft particle at birth; 0 leaves the drawing to the frontend.
    float startSize = 0;
    /// World units across at the end of its life.
    float endSize = 0;
    /// World units a second: where the particles drift.
    Vector2 velocity{0, 0};
    /// World units a second, at most, that a particle drifts sideways of `velocity`.
    float spread = 0;
    /// Share of the life over which a particle fades in.
    float fadeIn = 0;
    /// Alpha at the end of a particle's life, where it fades to from 1.
    float endAlpha = 1;

    static void Describe(Describer& d);

    void OnEnable() override;
    void OnDisable() override;

    /// Starts emitting from the beginning of `duration`. Playing already, it goes on as it is.
    void Play();
    /// Stops emitting; the particles already out live their lifetime.
    void Stop();
    /// Removes the particles already out; emission goes on if it plays.
    void Clear();

    bool isPlaying() const;
    /// Particles alive now.
    int ParticleCount() const;
    /// A soft effect's ParticleCount() particles as they stand now, newest first, into `out`
    /// (cleared first; its storage is kept, so a caller that keeps one buffer allocates only
    /// when the cloud outgrows it). Nothing for an effect without a `startSize`.
    void Particles(std::vector<Particle>& out) const;

private:
    double Now() const;
    /// Game time emission ends, or stopped; later than now while it still emits.
    double EmissionEnd() const;

    bool started_ = false;  // emitted at least once since the last clear by deactivation
    bool stopped_ = false;
    double playedAt_ = 0;
    double stoppedAt_ = 0;
    double clearedAt_ = 0;
};

}  // namespace engine
