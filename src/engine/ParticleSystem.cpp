#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

void ParticleSystem::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("startColor", &ParticleSystem::startColor)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime);
    d.Method("Play", &ParticleSystem::Play);
    d.Method("Stop", &ParticleSystem::Stop);
    d.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    // Nothing of a hidden effect stays on screen.
    started_ = false;
}

void ParticleSystem::Play() {
    if (!isActiveAndEnabled() || isPlaying()) {
        return;
    }
    started_ = true;
    stopped_ = false;
    playedAt_ = Now();
    // A new round starts with its own particles: those of an earlier round are not counted.
    clearedAt_ = playedAt_;
    world().trace().Record("particles.play", {{"object", gameObject().Path()}});
}

void ParticleSystem::Stop() {
    if (!isPlaying()) {
        return;
    }
    stopped_ = true;
    stoppedAt_ = Now();
    world().trace().Record("particles.stop", {{"object", gameObject().Path()}});
}

void ParticleSystem::Clear() {
    clearedAt_ = Now();
}

bool ParticleSystem::isPlaying() const {
    return started_ && Now() < EmissionEnd() - Clock::kTimeEpsilon;
}

int ParticleSystem::ParticleCount() const {
    if (!started_ || !(emissionRate > 0) || !(startLifetime > 0)) {
        return 0;
    }
    const double now = Now();
    // Particles born in [from, to] are alive now.
    const double from = std::max({playedAt_, clearedAt_, now - startLifetime});
    const double to = std::min(now, EmissionEnd());
    if (to <= from) {
        return 0;
    }
    return static_cast<int>(std::floor((to - from) * emissionRate + Clock::kTimeEpsilon));
}

double ParticleSystem::Now() const {
    return Time().time();
}

double ParticleSystem::EmissionEnd() const {
    if (stopped_) {
        return stoppedAt_;
    }
    if (loop) {
        return std::numeric_limits<double>::infinity();
    }
    return playedAt_ + duration;
}

}  // namespace engine
