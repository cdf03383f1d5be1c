/*
 * Plays the smoking sounds by slot number over a list of audio sources filled in from content.
 * Awake publishes the bank through Inst, replacing an earlier one. The per-slot calls all go
 * through Source, which turns a bad slot into nullptr, so a short list or an empty entry gives
 * silence.
 */
#include "smoking/SS_SoundManager.h"

#include "engine/Describer.h"

engine::Ref<SS_SoundManager> SS_SoundManager::Inst;

void SS_SoundManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("sounds", &SS_SoundManager::sounds);
    d.Method("StopAllSounds", &SS_SoundManager::StopAllSounds);
    d.Method("Play", &SS_SoundManager::Play);
    d.Method("Stop", &SS_SoundManager::Stop);
}

void SS_SoundManager::Awake() {
    Inst = this;
}

void SS_SoundManager::StopAllSounds() {
    for (const auto& source : sounds) {
        if (source) {
            source->Stop();
        }
    }
}

engine::AudioSource* SS_SoundManager::Source(int slot) const {
    // The size is cast to int to keep the comparison signed. With five sources, slots 0 to 4 pass,
    // while -1 and 5 give nullptr.
    if (slot < 0 || slot >= static_cast<int>(sounds.size())) {
        return nullptr;
    }
    return sounds[static_cast<std::size_t>(slot)].Get();
}

void SS_SoundManager::Play(int slot) {
    if (engine::AudioSource* source = Source(slot)) {
        source->Play();
    }
}

void SS_SoundManager::Stop(int slot) {
    if (engine::AudioSource* source = Source(slot)) {
        source->Stop();
    }
}

void SS_SoundManager::PlayOneShot(int slot, const std::shared_ptr<const engine::AudioClip>& clip) {
    if (engine::AudioSource* source = Source(slot); source && clip) {
        source->PlayOneShot(clip);
    }
}

bool SS_SoundManager::IsPlaying(int slot) const {
    const engine::AudioSource* source = Source(slot);
    return source && source->isPlaying();
}

void SS_SoundManager::UseClip(int slot, const std::shared_ptr<const engine::AudioClip>& clip) {
    engine::AudioSource* source = Source(slot);
    if (source && clip) {
        // This only assigns the clip; starting it is left to Play.
        source->clip = clip;
    }
}
