/*
 * Plays the bombs' sounds from numbered slots and keeps one mute state across them. Awake records
 * each slot's own clip, PlaySlot puts either that clip or an item's clip on the source before
 * playing it, and ApplyMute carries the flag to storage, volumes and marks. Awake has to run
 * before the first PlaySlot with an item's clip, or the borrowed clip would be recorded as the
 * bank's.
 */
#include "bombs/BS_SoundManager.h"

#include <string>

#include "engine/Describer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/World.h"

engine::Ref<BS_SoundManager> BS_SoundManager::Inst;
bool BS_SoundManager::_soundEnable = false;

namespace {

constexpr const char* kMuteKey = "GameSound";

void SetVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (source) {
        source->volume = volume;
    }
}

}  // namespace

void BS_SoundManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("sounds", &BS_SoundManager::sounds)
        .Field("btnClick", &BS_SoundManager::btnClick)
        .Field("cross", &BS_SoundManager::cross);
    d.Method("BlastSound", static_cast<void (BS_SoundManager::*)()>(&BS_SoundManager::BlastSound));
    d.Method("StopAllSounds", &BS_SoundManager::StopAllSounds);
    d.Method("SoundControl", &BS_SoundManager::SoundControl);
    d.Operation<BS_SoundManager>("PlaySlot", [](BS_SoundManager& self, const std::string& slot) {
        self.PlaySlot(engine::ParseArgument<int>(slot));
    });
}

void BS_SoundManager::Awake() {
    Inst = this;
    _bankClips.clear();
    for (const auto& source : sounds) {
        // An empty slot is recorded as null so that the positions here match those in sounds.
        _bankClips.push_back(source ? source->clip : nullptr);
    }
}

void BS_SoundManager::Start() {
    // The stored state comes back through the button's own operation, which flips it: so the
    // flag is first set to the opposite of what is stored. Nobody pressed anything, so the
    // button's click stays silent.
    _soundEnable = engine::PlayerPrefs::GetInt(kMuteKey, 0) == 0;
    // With 1 stored the flag is now false and this mutes; with 0 or nothing stored it is true and
    // this unmutes.
    ApplyMute(!_soundEnable);
    world().log().Info(std::string("SetSound") + (_soundEnable ? "True" : "False"));
}

void BS_SoundManager::BlastSound() {
    BlastSound({});
}

void BS_SoundManager::BlastSound(const std::vector<std::shared_ptr<const engine::AudioClip>>& own) {
    const int k = world().random().Range(0, kBlastSlots);
    // The remainder fits the slot number to the item's list: slot 3 with two clips plays own[1].
    PlaySlot(k, own.empty() ? nullptr : own[static_cast<std::size_t>(k) % own.size()]);
}

void BS_SoundManager::PlaySlot(int index, const std::shared_ptr<const engine::AudioClip>& own) {
    if (index < 0 || static_cast<std::size_t>(index) >= sounds.size()) {
        return;
    }
    engine::AudioSource* source = sounds[static_cast<std::size_t>(index)].Get();
    if (!source) {
        return;
    }
    // A slot added after Awake has no recorded clip and keeps the one on its source.
    const auto& bank = static_cast<std::size_t>(index) < _bankClips.size()
                           ? _bankClips[static_cast<std::size_t>(index)]
                           : source->clip;
    source->clip = own ? own : bank;
    source->Play();
}

void BS_SoundManager::StopAllSounds() {
    for (const auto& source : sounds) {
        if (source) {
            source->Stop();
        }
    }
}

void BS_SoundManager::SoundControl() {
    ApplyMute(!_soundEnable);
    // Played after the change, so the press that mutes is silent and the one that unmutes is
    // heard.
    if (btnClick) {
        btnClick->Play();
    }
}

void BS_SoundManager::ApplyMute(bool muted) {
    _soundEnable = muted;
    engine::PlayerPrefs::SetInt(kMuteKey, muted ? 1 : 0);
    // Unmuting sets full volume, whatever volume a source had before.
    const float volume = muted ? 0.0f : 1.0f;
    for (const auto& source : sounds) {
        SetVolume(source, volume);
    }
    SetVolume(btnClick, volume);
    for (const auto& mark : cross) {
        if (mark) {
            mark->SetActive(muted);
        }
    }
}
