#pragma once

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The gameplay scene's sound board: the button click, the light saber's hum and its start,
/// loop and end sounds, and the taser's loop and end sounds.
///
/// The two hums (`electricEffectAS`, `TaserStartAs`) are only ever turned up or down: on the
/// first frame each keeps the volume it came with as its volume when asked for, and starts
/// playing, silent until an item asks, to the end of the scene.
class SoundManager : public engine::Component {
    ENGINE_COMPONENT(SoundManager)
public:
    static engine::Ref<SoundManager> inst;

    engine::Ref<engine::AudioSource> buttonClickedAS;
    engine::Ref<engine::AudioSource> electricEffectAS;
    engine::Ref<engine::AudioSource> saberStartAS;
    engine::Ref<engine::AudioSource> saberEndAS;
    engine::Ref<engine::AudioSource> saberContAS;
    engine::Ref<engine::AudioSource> TaserStartAs;
    engine::Ref<engine::AudioSource> taserContAS;
    engine::Ref<engine::AudioSource> taserEndAS;

    static void Describe(engine::Describer& d);
    void Awake() override;
    void Start() override;

    void ButtonClicked();
    void ElectricEffect(bool enable);
    void TaserSoundEffect(bool enable);
    void SaberElectric(bool started);
    void TaserElectric(bool started);

    bool saberElectricIsLive() const { return _saberElectricIsLive; }

private:
    float _electricEffectDefaultVol = 0;
    float _TrimmerEffectDefaultVol = 0;
    bool _saberElectricIsLive = false;
    bool _trimmerElectricIsLive = false;
    // Faded with the saber and taser states; no sound reads them yet.
    float _saberLiveVol = 0;
    float _saberSoundVolume = 0;
    float _trimmerLiveVol = 0;
};
