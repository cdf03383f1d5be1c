/*
 * Keeps the list of sources that are sounding, moves them along each frame and gathers their
 * voices for the mixer. A source enters through Track when it starts a sound, Advance syncs it and
 * drops it once it is neither playing nor paused, and Voices reads the list without changing it.
 * The master volume is only stored and traced here, not multiplied into the voices.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

Audio::Audio(World& world) : world_(world) {}

void Audio::masterVolume(float volume) {
    // NaN would pass through clamp and compare unequal to everything, so it is dropped before it
    // can be stored.
    if (std::isnan(volume)) {
        return;
    }
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == masterVolume_) {
        return;
    }
    masterVolume_ = clamped;
    world_.trace().Record("audio.volume", {{"volume", clamped}});
}

void Audio::Track(AudioSource& source) {
    const bool known = std::any_of(sources_.begin(), sources_.end(),
                                   [&](const Ref<AudioSource>& s) { return s.Get() == &source; });
    if (!known) {
        sources_.emplace_back(&source);
    }
}

std::vector<AudioVoice> Audio::Voices() const {
    std::vector<AudioVoice> out;
    Voices(out);
    return out;
}

void Audio::Voices(std::vector<AudioVoice>& out) const {
    out.clear();
    for (const Ref<AudioSource>& source : sources_) {
        if (!source) {
            continue;
        }
        // CollectVoices leaves source empty, so exactly the entries it appended get it here.
        const std::size_t first = out.size();
        source->CollectVoices(out);
        for (std::size_t i = first; i < out.size(); ++i) {
            out[i].source = source;
        }
    }
}

void Audio::Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (AudioSource* source = sources_[i].Get()) {
            source->SyncPlayback();
        }
    }
    // A source that plays nothing now is tracked again when it next starts a sound.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) {
        return !s || (!s->isPlaying() && !s->isPaused());
    });
}

Audio& InstallAudio(World& world) {
    if (Audio* existing = world.System<Audio>()) {
        return *existing;
    }
    return world.AddSystem<Audio>(world);
}

}  // namespace engine
