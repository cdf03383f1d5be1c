/*
 * Drives a sprite from a particle effect's playing state, polled once per Update. The moment the
 * effect goes from stopped to playing starts a clock; size and opacity are then computed from the
 * time elapsed, not accumulated frame by frame.
 */
#include "bombs/BlastFlare.h"

#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

void BlastFlare::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("effect", &BlastFlare::effect)
        .Field("flare", &BlastFlare::flare)
        .Field("startScale", &BlastFlare::startScale)
        .Field("endScale", &BlastFlare::endScale)
        .Field("seconds", &BlastFlare::seconds);
}

void BlastFlare::Start() {
    if (flare) {
        // Taken before Update first writes to it: the sprite's own alpha is the level the fade
        // starts from.
        _alpha = flare->color.a;
        flare->enabled(false);
    }
}

void BlastFlare::Update() {
    if (!flare) {
        return;
    }
    const bool playing = effect && effect->isPlaying();
    const double now = Time().time();
    // Only a change from stopped to playing restarts the clock, so an effect that plays on longer
    // than `seconds` does not bring the flare back.
    if (playing && !_wasPlaying) {
        _startedAt = now;
    }
    _wasPlaying = playing;
    // Zero or negative `seconds` gives t = 1, which keeps the flare hidden and avoids the
    // division.
    const float t = seconds > 0 ? static_cast<float>((now - _startedAt) / seconds) : 1.0f;
    const bool show = playing && t < 1;
    if (flare->enabled() != show) {
        flare->enabled(show);
    }
    if (!show) {
        return;
    }
    // Fast at first, as a fireball swells, then slowing; the light goes as it grows.
    const float grown = 1 - (1 - t) * (1 - t);
    // With the default fields, halfway through (t = 0.5) grown is 0.75, so the scale is 0.4 + 1.2
    // * 0.75 = 1.3 while the alpha is down to half.
    const float scale = engine::Mathf::Lerp(startScale, endScale, grown);
    flare->transform().localScale({scale, scale, 1});
    flare->color.a = _alpha * (1 - t);
}

bool BlastFlare::shown() const {
    return flare && flare->isActiveAndEnabled();
}
