#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "smoking/SS_SmokingItem.h"

/// A lighter: the flame burns with its looping sound while the lid stands open far enough, and
/// the fuel gauge on the gameplay controller empties steadily; an empty gauge puts the flame out
/// and offers the reload button.
class SS_LighterHandler : public SS_SmokingItem {
    ENGINE_COMPONENT(SS_LighterHandler)
public:
    /// The lighter most recently reloaded: the lid and the recharge button act on it.
    static engine::Ref<SS_LighterHandler> Inst;

    /// The flame, shown while it burns.
    engine::Ref<engine::GameObject> fireGo;
    int _sound = 0;
    /// The lid stands open far enough for a flame; the lid sets it every frame.
    bool isFire = false;
    // Kept for designers; the lighter does not use them.
    engine::Ref<engine::GameObject> lighter;
    int _firstTime = 0;
    /// A fuel rate of the lighter's own, put into the controller's on reload; 0 keeps the
    /// controller's.
    int ownDrainPer = 0;
    /// The lighter's own flame and lid click, given to the sound bank on reload.
    std::shared_ptr<const engine::AudioClip> flameClip;
    std::shared_ptr<const engine::AudioClip> lidClip;
    /// The flint's strike, heard over the flame as it lights.
    std::shared_ptr<const engine::AudioClip> strikeClip;

    static void Describe(engine::Describer& d);
    void FixedUpdate() override;

    void Reload() override;
    /// The fuel gauge's fill, 0..1; full when the scene has no gauge.
    float Fuel() const;
};
