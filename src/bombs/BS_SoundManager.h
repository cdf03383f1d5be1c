#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// The bombs' sound bank, one per scene that plays a time bomb or a grenade. Its sources sit in
/// fixed slots: 0 to 3 the blasts, 4 the digital tick, 5 the clock tick, 6 the pin pull, 7 the
/// reload being offered. An item may bring clips of its own for a slot; the slot's source plays
/// them, so muting the bank mutes every item.
///
/// The bomb module's mute state is stored under "GameSound": 1 while muted, 0 (or nothing)
/// while its sounds play.
class BS_SoundManager : public engine::Component {
    ENGINE_COMPONENT(BS_SoundManager)
public:
    static constexpr int kBlastSlots = 4;
    static constexpr int kDigitalTick = 4;
    static constexpr int kClockTick = 5;
    static constexpr int kPinPull = 6;
    static constexpr int kReloadOffered = 7;

    static engine::Ref<BS_SoundManager> Inst;

    std::vector<engine::Ref<engine::AudioSource>> sounds;
    engine::Ref<engine::AudioSource> btnClick;
    /// Marks over the module's sound buttons, shown while muted.
    std::vector<engine::Ref<engine::GameObject>> cross;

    /// True while the module is muted, whatever the name says.
    static bool SetSound() { return _soundEnable; }
    static void SetSound(bool value) { _soundEnable = value; }

    static void Describe(engine::Describer& d);
    void Awake() override;
    void Start() override;

    /// Plays one of the four blasts, chosen at random; with clips of the item's own, the chosen
    /// slot plays one of those instead.
    void BlastSound();
    void BlastSound(const std::vector<std::shared_ptr<const engine::AudioClip>>& own);
    /// Plays a slot from its start, with the item's own clip when it brings one and the bank's
    /// otherwise. A slot the bank does not have is silent.
    void PlaySlot(int index, const std::shared_ptr<const engine::AudioClip>& own = nullptr);
    void StopAllSounds();
    /// Mutes or unmutes the module and stores the choice; bound to the module's sound button.
    void SoundControl();

private:
    /// Applies a mute state to the sources and the marks and stores it.
    void ApplyMute(bool muted);

    static bool _soundEnable;
    /// The clips the bank came with, slot by slot: an item's own clip only borrows a slot.
    std::vector<std::shared_ptr<const engine::AudioClip>> _bankClips;
};
