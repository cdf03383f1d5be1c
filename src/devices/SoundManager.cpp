#include "devices/SoundManager.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/World.h"

engine::Ref<SoundManager> SoundManager::inst;

namespace {

constexpr float kLiveFadeSeconds = 0.8f;

/// Keeps the hum's volume as the one to come back at and starts it, silent.
void StartSilent(engine::AudioSource* hum, float& askedVolume) {
    if (!hum) {
        return;
    }
    askedVolume = hum->volume;
    hum->volume = 0;
    if (!hum->isPlaying()) {
        hum->Play();
    }
}

}  // namespace

void SoundManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("buttonClickedAS", &SoundManager::buttonClickedAS)
        .Field("electricEffectAS", &SoundManager::electricEffectAS)
        .Field("saberStartAS", &SoundManager::saberStartAS)
        .Field("saberEndAS", &SoundManager::saberEndAS)
        .Field("saberContAS", &SoundManager::saberContAS)
        .Field("TaserStartAs", &SoundManager::TaserStartAs)
        .Field("taserContAS", &SoundManager::taserContAS)
        .Field("taserEndAS", &SoundManager::taserEndAS);
    d.Method("ButtonClicked", &SoundManager::ButtonClicked);
    d.Method("ElectricEffect", &SoundManager::ElectricEffect);
    d.Method("SaberElectric", &SoundManager::SaberElectric);
    d.Method("TaserElectric", &SoundManager::TaserElectric);
}

void SoundManager::Awake() {
    inst = this;
}

void SoundManager::Start() {
    // The hums are switched by volume alone, so they play from here to the end of the scene.
    // The volume each comes with is the one an item asks for; until one asks it is silent, or
    // every gun and trimmer would be heard over a saber's hum.
    StartSilent(electricEffectAS.Get(), _electricEffectDefaultVol);
    StartSilent(TaserStartAs.Get(), _TrimmerEffectDefaultVol);
}

void SoundManager::ButtonClicked() {
    if (buttonClickedAS) {
        buttonClickedAS->Play();
    }
}

void SoundManager::ElectricEffect(bool enable) {
    if (electricEffectAS) {
        electricEffectAS->volume = enable ? _electricEffectDefaultVol : 0;
    }
}

void SoundManager::TaserSoundEffect(bool enable) {
    if (TaserStartAs) {
        TaserStartAs->volume = enable ? _TrimmerEffectDefaultVol : 0;
    }
}

void SoundManager::SaberElectric(bool started) {
    if (started == _saberElectricIsLive) {
        return;
    }
    _saberElectricIsLive = started;
    if (auto* tweens = world().System<engine::Tweens>()) {
        tweens->To(
            &gameObject(), [this] { return _saberLiveVol; }, [this](float v) { _saberLiveVol = v; },
            started ? _saberSoundVolume : 0.0f, kLiveFadeSeconds);
    }
    const engine::Ref<engine::AudioSource>& sound = started ? saberStartAS : saberEndAS;
    if (sound) {
        sound->Play();
    }
}

void SoundManager::TaserElectric(bool started) {
    if (started == _trimmerElectricIsLive) {
        return;
    }
    _trimmerElectricIsLive = started;
    if (auto* tweens = world().System<engine::Tweens>()) {
        tweens->To(
            &gameObject(), [this] { return _trimmerLiveVol; },
            [this](float v) { _trimmerLiveVol = v; }, started ? 1.0f : 0.0f, kLiveFadeSeconds);
    }
    const engine::Ref<engine::AudioSource>& sound = started ? taserContAS : taserEndAS;
    if (sound) {
        sound->Play();
    }
}
