/*
 * Keeps a list of voices and works out from real time which of them wait, sound or have ended.
 * Each voice stores a position and the moment it holds for, so the const questions compute the
 * present without changing anything, while SyncPlayback writes it back, records starts and erases
 * what has ended. Play, Pause and Stop sync first, so they act on an up-to-date list. At most one
 * voice is the main one, started from clip; the rest are one-shots.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

void AudioSource::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute);
    d.Method("Play", &AudioSource::Play);
    d.Method("PlayDelayed", &AudioSource::PlayDelayed);
    d.Method("Stop", &AudioSource::Stop);
    d.Method("Pause", &AudioSource::Pause);
    d.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::Update() {
    SyncPlayback();
}

// ---- operations ---------------------------------------------------------------------------

void AudioSource::Play() {
    if (!CanPlay()) {
        return;
    }
    SyncPlayback();
    // A restart is heard as the new start: its "sound.play" says it, no stop in between.
    DropMainVoice(false);
    AddVoice(clip, 1, false, 0);
}

void AudioSource::PlayDelayed(float seconds) {
    // Written so that NaN, as well as zero and negative values, falls to an immediate start.
    if (!(seconds > 0)) {
        Play();
        return;
    }
    if (!CanPlay()) {
        return;
    }
    // Lets a main voice that has already ended leave the list first, so no stop is recorded for a
    // sound that ran its full length.
    SyncPlayback();
    // The old sound falls silent for the delay, which a player hears as a stop.
    DropMainVoice(true);
    AddVoice(clip, 1, false, seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    if (!isActiveAndEnabled()) {
        world().log().Warning("cannot play a disabled audio source (" + gameObject().Path() + ")");
        return;
    }
    SyncPlayback();
    // The scale has no upper limit: volume 0.5 with a scale of 3 reaches the mixer as 1.5.
    AddVoice(std::move(oneShot), std::max(volumeScale, 0.0f), true, 0);
}

void AudioSource::Stop() {
    SyncPlayback();
    StopAll();
}

void AudioSource::Pause() {
    SyncPlayback();
    const double now = Now();
    for (Voice& v : voices_) {
        if (v.paused) {
            continue;
        }
        v.paused = true;
        if (v.audible) {
            RecordStop(v, true);
        } else {
            // While a voice waits, syncedAt is its due time. Due at 12 and paused at 10.5 leaves
            // 1.5; resumed at 20, it is due at 21.5.
            v.delayLeft = v.syncedAt - now;
        }
    }
}

void AudioSource::UnPause() {
    const double now = Now();
    for (Voice& v : voices_) {
        if (!v.paused) {
            continue;
        }
        v.paused = false;
        if (v.audible) {
            // Counting restarts here; with the old moment kept, the whole pause would be added to
            // the position.
            v.syncedAt = now;
            RecordPlay(v, true);
        } else {
            v.syncedAt = now + v.delayLeft;
        }
    }
}

// ---- state --------------------------------------------------------------------------------

bool AudioSource::isPlaying() const {
    const double now = Now();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return !v.paused && !Finished(v, now); });
}

bool AudioSource::isPaused() const {
    // Can be true together with isPlaying, as a one-shot started after Pause runs beside the held
    // voices.
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.paused; });
}

float AudioSource::EffectiveVolume() const {
    if (mute || std::isnan(volume)) {
        return 0;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SyncPlayback() {
    if (voices_.empty()) {
        return;
    }
    const double now = Now();
    const double rate = Rate();
    for (Voice& v : voices_) {
        if (v.paused || Waiting(v, now)) {
            continue;
        }
        if (!v.audible) {
            v.audible = true;
            // The due time, not the time of this call, is taken as the start. Due at 2.0 and
            // synced at 2.016 with pitch 1, the voice already stands 0.016 seconds into its clip.
            v.firstHeard = v.syncedAt;
            RecordPlay(v, false);
        }
        // The present rate applies to all the time since the last sync. Waiting lets a voice start
        // up to kTimeEpsilon early, and max keeps that from turning the position negative.
        v.position += std::max(0.0, now - v.syncedAt) * rate;
        v.syncedAt = now;
        const double length = v.clip->length();
        // A loop of 2 seconds at 4.5 wraps to 0.5; a length of 0 is left out because fmod by zero
        // gives NaN.
        if (Loops(v) && length > 0) {
            v.position = std::fmod(v.position, length);
        }
    }
    // Erased after the loop, so a short sound that fell due and ended between two calls still has
    // its start recorded. Paused voices stay even at their end.
    std::erase_if(voices_, [&](const Voice& v) { return !v.paused && Finished(v, now); });
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out) const {
    const double now = Now();
    for (const Voice& v : voices_) {
        if (v.paused || Waiting(v, now) || Finished(v, now)) {
            continue;
        }
        double position = PositionAt(v, now);
        const double length = v.clip->length();
        if (Loops(v) && length > 0) {
            position = std::fmod(position, length);
        }
        // A voice that is due but not yet synced has no firstHeard; its due time is what
        // SyncPlayback will store.
        const double firstHeard = v.audible ? v.firstHeard : v.syncedAt;
        out.push_back(
            {{}, v.clip, firstHeard, position, EffectiveVolume() * v.volumeScale, Loops(v)});
    }
}

// ---- inside -------------------------------------------------------------------------------

double AudioSource::Rate() const {
    // A negative pitch plays forwards at its size, and NaN counts as 0, which holds the sound.
    return std::isnan(pitch) ? 0.0 : std::fabs(pitch);
}

double AudioSource::Now() const {
    return Time().realtimeSinceStartup();
}

double AudioSource::PositionAt(const Voice& v, double now) const {
    if (v.paused) {
        return v.position;
    }
    return v.position + std::max(0.0, now - v.syncedAt) * Rate();
}

bool AudioSource::Waiting(const Voice& v, double now) const {
    return !v.audible && !v.paused && now < v.syncedAt - Clock::kTimeEpsilon;
}

bool AudioSource::Finished(const Voice& v, double now) const {
    if (Loops(v) || Waiting(v, now)) {
        return false;
    }
    return PositionAt(v, now) >= v.clip->length() - Clock::kTimeEpsilon;
}

bool AudioSource::CanPlay() const {
    // Without a clip there is nothing to hear and nothing worth a log line.
    if (!clip) {
        return false;
    }
    if (!isActiveAndEnabled()) {
        world().log().Warning("cannot play a disabled audio source (" + gameObject().Path() + ")");
        return false;
    }
    return true;
}

void AudioSource::AddVoice(std::shared_ptr<const AudioClip> voiceClip, float volumeScale,
                           bool oneShot, double delay) {
    Voice v;
    v.clip = std::move(voiceClip);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.syncedAt = Now() + delay;
    voices_.push_back(std::move(v));
    Track();
    if (delay <= 0) {
        SyncPlayback();
    }
}

void AudioSource::DropMainVoice(bool recordStop) {
    // One match is enough: Play and PlayDelayed, which alone add main voices, drop the old one
    // first.
    auto main =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; });
    if (main == voices_.end()) {
        return;
    }
    const Voice dropped = *main;
    voices_.erase(main);
    if (recordStop && dropped.audible && !dropped.paused) {
        RecordStop(dropped, false);
    }
}

void AudioSource::StopAll() {
    const std::vector<Voice> stopped = std::move(voices_);
    voices_.clear();
    for (const Voice& v : stopped) {
        // A paused voice had its stop recorded by Pause, and a waiting one never had a start.
        if (v.audible && !v.paused) {
            RecordStop(v, false);
        }
    }
}

void AudioSource::RecordPlay(const Voice& v, bool resumed) {
    // A long run that records nothing does not build the entry: a tick a second would take
    // a score of heap blocks for it.
    if (!world().trace().Wanted()) {
        return;
    }
    nlohmann::json data = {{"object", gameObject().Path()},
                           {"clip", v.clip->name()},
                           {"volume", EffectiveVolume() * v.volumeScale},
                           {"loop", Loops(v)}};
    if (mute) {
        data["mute"] = true;
    }
    if (resumed) {
        data["resumed"] = true;
    }
    world().trace().Record("sound.play", std::move(data));
}

void AudioSource::RecordStop(const Voice& v, bool paused) {
    if (!world().trace().Wanted()) {
        return;
    }
    nlohmann::json data = {{"object", gameObject().Path()}, {"clip", v.clip->name()}};
    if (paused) {
        data["paused"] = true;
    }
    world().trace().Record("sound.stop", std::move(data));
}

void AudioSource::Track() {
    // Without an audio system the source still keeps time through its own Update.
    if (Audio* audio = world().System<Audio>()) {
        audio->Track(*this);
    }
}

}  // namespace engine
