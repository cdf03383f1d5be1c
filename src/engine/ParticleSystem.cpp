/*
 * Works out a particle cloud from a few time stamps instead of simulating it. Play, Stop and Clear
 * record when they happened; ParticleCount and Particles derive from those stamps and the game
 * time what is alive now and where it is. Nothing is updated per frame, so holding the clock holds
 * the cloud. OnEnable and OnDisable go through Play and Stop, which ignore calls that would change
 * nothing.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

namespace {

std::uint64_t Mix(std::uint64_t x) {
    // splitmix64: neighbouring births land far apart.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

/// -1..1 from the bits.
float Signed(std::uint64_t bits) {
    // The top 24 bits divided by 2^23 give 0 up to just under 2, so the result includes -1 but
    // stays just below 1.
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

}  // namespace

void ParticleSystem::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("startColor", &ParticleSystem::startColor)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("velocity", &ParticleSystem::velocity)
        .Field("spread", &ParticleSystem::spread)
        .Field("fadeIn", &ParticleSystem::fadeIn)
        .Field("endAlpha", &ParticleSystem::endAlpha);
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
    // Stop has to come first: once started_ is false it returns early and records no trace.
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
    if (world().trace().Wanted()) {
        world().trace().Record("particles.play", {{"object", gameObject().Path()}});
    }
}

void ParticleSystem::Stop() {
    if (!isPlaying()) {
        return;
    }
    // The stop time becomes the end of emission, so particles already out go on ageing against it.
    stopped_ = true;
    stoppedAt_ = Now();
    if (world().trace().Wanted()) {
        world().trace().Record("particles.stop", {{"object", gameObject().Path()}});
    }
}

void ParticleSystem::Clear() {
    clearedAt_ = Now();
}

bool ParticleSystem::isPlaying() const {
    // The epsilon keeps rounding at the very end of a round from counting as still playing.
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
    // Rate 10, lifetime 5, looping since 0: at time 8 the window is 3..8, so 50 are alive. With a
    // duration of 2, at time 6 it is 1..2, so 10. The epsilon saves a product such as 2.9999999
    // from losing a particle.
    return static_cast<int>(std::floor((to - from) * emissionRate + Clock::kTimeEpsilon));
}

void ParticleSystem::Particles(std::vector<Particle>& out) const {
    out.clear();
    const int count = startSize > 0 ? ParticleCount() : 0;
    if (count <= 0) {
        return;
    }
    const double now = Now();
    // Birth k comes 1/emissionRate after birth k - 1, counted from the start of the round.
    const double last = std::min(now, EmissionEnd());
    const auto newest = static_cast<std::int64_t>(
        std::floor((last - playedAt_) * emissionRate + Clock::kTimeEpsilon));
    // The object and the start time, in milliseconds, seed the cloud, so other objects and later
    // rounds look different while a repeated call gives the same result.
    const std::uint64_t seed =
        Mix(gameObject().id() ^ static_cast<std::uint64_t>(std::llround(playedAt_ * 1000)));
    const float speed = velocity.Length();
    // Sideways of the drift; straight sideways when there is no drift.
    const Vector2 across =
        speed > 0 ? Vector2{-velocity.y / speed, velocity.x / speed} : Vector2{1, 0};
    for (int i = 0; i < count; ++i) {
        // At rate 10, 0.35 s into a round, newest is 3 and the births 3, 2, 1 came at 0.3, 0.2 and
        // 0.1 s.
        const std::int64_t birth = newest - i;
        const double bornAt = playedAt_ + static_cast<double>(birth) / emissionRate;
        const float age = static_cast<float>(std::max(0.0, now - bornAt));
        const float life = std::clamp(age / startLifetime, 0.0f, 1.0f);
        const std::uint64_t a = Mix(seed ^ static_cast<std::uint64_t>(birth));
        const std::uint64_t b = Mix(a);
        // Each particle keeps its own sideways speed and a little of its own pace.
        const float side = Signed(a) * spread;
        const float pace = 1.0f + 0.2f * Signed(b);
        Particle p;
        p.offset = velocity * (pace * age) + across * (side * age);
        p.size = startSize + (endSize - startSize) * life;
        const float in = fadeIn > 0 ? std::min(1.0f, life / fadeIn) : 1.0f;
        // The two fades multiply: with fadeIn 0.25 and endAlpha 0, a life of 0.125 gives 0.5 *
        // 0.875 = 0.4375.
        p.alpha = in * (1.0f + (endAlpha - 1.0f) * life);
        out.push_back(p);
    }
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
