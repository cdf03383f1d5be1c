#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The smoking items' sound bank: one source per slot, in a fixed order. Every smoking item
/// plays through it, so leaving a screen can silence them all at once.
class SS_SoundManager : public engine::Component {
    ENGINE_COMPONENT(SS_SoundManager)
public:
    enum Slot : int {
        kFlame = 0,
        kLidClick = 1,
        kExhale = 2,
        kCough = 3,
        kInhale = 4,
    };

    static engine::Ref<SS_SoundManager> Inst;

    /// By slot: the lighter's flame and lid click, then the exhale, cough and inhale.
    std::vector<engine::Ref<engine::AudioSource>> sounds;

    static void Describe(engine::Describer& d);
    void Awake() override;

    void StopAllSounds();

    /// Plays a slot from its start; a slot the bank lacks is skipped.
    void Play(int slot);
    void Stop(int slot);
    /// Plays a clip once over what the slot plays; it ends with the slot's Stop.
    void PlayOneShot(int slot, const std::shared_ptr<const engine::AudioClip>& clip);
    bool IsPlaying(int slot) const;
    /// Gives a slot the clip of the item in hand, so each item sounds like itself; an item
    /// without a clip of its own for the slot leaves the bank's.
    void UseClip(int slot, const std::shared_ptr<const engine::AudioClip>& clip);

private:
    engine::AudioSource* Source(int slot) const;
};
