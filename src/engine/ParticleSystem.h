#pragma once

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
/// Trace: "particles.play" {"object"} when it starts, "particles.stop" {"object"} when Stop
/// or deactivation cuts it while it plays. Reaching the end of `duration` records nothing.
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
