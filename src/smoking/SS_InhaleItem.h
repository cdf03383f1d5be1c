#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "smoking/SS_SmokingItem.h"

/// The draw that cigarettes, cigars, pipes and vapes share. While a finger is held the player
/// draws: the inhale meter rises and the inhale sound plays. Lifting the finger lets the smoke
/// out with the exhale while the meter sinks. A meter drawn to the top is a full draw: one
/// cough and a puff, the meter turns red, and it must empty before the next draw starts.
///
/// The meter value is in UI units and is the meter rectangle's height. The items run it in the
/// physics step, in the order each one's own step gives.
class SS_InhaleItem : public SS_SmokingItem {
public:
    /// The meter drawn on; each item finds its own on reload.
    engine::Ref<engine::RectTransform> _inhaleMeter;
    float _updateLength = 0;
    float inhaleSpeed = 1;
    float maximumInhaleBarLength = 100;
    int _sound = 0;
    int _cough = 0;
    engine::Ref<engine::ParticleSystem> smokeUp;
    engine::Ref<engine::ParticleSystem> smokeDown;
    bool isComplete = false;
    bool isReload = false;
    // Kept for designers; the draw does not use them.
    engine::Ref<engine::Image> _inhaleBarColor;
    float _lerpTime = 0;
    /// The item's own breath, cough and exhale, given to the sound bank when it is reloaded.
    std::shared_ptr<const engine::AudioClip> inhaleClip;
    std::shared_ptr<const engine::AudioClip> exhaleClip;
    std::shared_ptr<const engine::AudioClip> coughClip;

    static void Describe(engine::Describer& d);
    void OnEnable() override;

    /// Sets the meter's height, its width unchanged. A meter a step below empty shows nothing.
    void InhalerLength(float value);

    /// The finger is held on the play area and the meter may rise: neither a full draw nor a
    /// used-up item blocks it. A finger that came down on a control is working the control.
    bool Drawing() const;

protected:
    /// A full draw: the meter at or past the top coughs once and ends the draw.
    void FullDraw();
    /// The meter rises while drawing and sinks otherwise, red after a full draw; below empty
    /// the next draw may start. Answers whether it has just gone below empty.
    bool MeterStep(float dt);
    /// The start and end of a draw: the inhale, then the smoke and the exhale.
    void StartDraw();
    void EndDraw();
    /// Hands the item's own clips to the sound bank.
    void UseOwnSounds();

    /// The colour of the item's meter.
    virtual void SetBarColor(engine::Color color) = 0;
};
