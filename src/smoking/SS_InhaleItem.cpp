/*
 * Runs one draw cycle on _updateLength, which is mirrored into the meter rectangle's height.
 * MeterStep moves the value up or down by what Drawing answers, FullDraw latches isComplete at the
 * top, and MeterStep drops that latch once the value is below zero. StartDraw and EndDraw switch
 * only smoke and sounds and leave the value alone.
 */
#include "smoking/SS_InhaleItem.h"

#include <algorithm>

#include "engine/Describer.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "smoking/SS_SoundManager.h"

void SS_InhaleItem::Describe(engine::Describer& d) {
    SS_SmokingItem::Describe(d);
    d.Field("_inhaleMeter", &SS_InhaleItem::_inhaleMeter)
        .Field("_updateLength", &SS_InhaleItem::_updateLength)
        .Field("inhaleSpeed", &SS_InhaleItem::inhaleSpeed)
        .Field("maximumInhaleBarLength", &SS_InhaleItem::maximumInhaleBarLength)
        .Field("_sound", &SS_InhaleItem::_sound)
        .Field("_cough", &SS_InhaleItem::_cough)
        .Field("smokeUp", &SS_InhaleItem::smokeUp)
        .Field("smokeDown", &SS_InhaleItem::smokeDown)
        .Field("isComplete", &SS_InhaleItem::isComplete)
        .Field("isReload", &SS_InhaleItem::isReload)
        .Field("_inhaleBarColor", &SS_InhaleItem::_inhaleBarColor)
        .Field("_lerpTime", &SS_InhaleItem::_lerpTime)
        .Field("inhaleClip", &SS_InhaleItem::inhaleClip)
        .Field("exhaleClip", &SS_InhaleItem::exhaleClip)
        .Field("coughClip", &SS_InhaleItem::coughClip);
}

void SS_InhaleItem::OnEnable() {
    _sound = 0;
    _cough = 0;
}

void SS_InhaleItem::InhalerLength(float value) {
    if (engine::RectTransform* meter = _inhaleMeter.Get()) {
        // The stored value comes to rest slightly below zero, which would otherwise give the
        // rectangle a negative height.
        meter->sizeDelta.y = std::max(value, 0.0f);
    }
}

// After a full draw isComplete makes this false even with the finger still down, which is what
// lets MeterStep sink the meter.
bool SS_InhaleItem::Drawing() const {
    const engine::Input& input = world().input();
    return input.GetMouseButton(0) && !input.IsPointerOverUI() && !isComplete && !isReload;
}

void SS_InhaleItem::FullDraw() {
    if (_updateLength < maximumInhaleBarLength) {
        return;
    }
    isComplete = true;
    // The value can stay at or above the top for several calls; _cough limits them to one puff and
    // one cough.
    if (_cough == 0) {
        _cough = 1;
        if (smokeUp) {
            smokeUp->Play();
        }
        if (SS_SoundManager* bank = Bank()) {
            bank->Play(SS_SoundManager::kCough);
        }
    }
}

// With inhaleSpeed 1 the meter climbs 5 units a second and sinks 8, so a maximum of 100 fills in
// 20 s and empties in 12.5 s.
bool SS_InhaleItem::MeterStep(float dt) {
    if (Drawing()) {
        if (_updateLength > maximumInhaleBarLength) {
            return false;
        }
        SetBarColor(engine::Color::White());
        _updateLength += dt * inhaleSpeed * 5;
        InhalerLength(_updateLength);
        return false;
    }
    // A value of exactly 0 still takes one step down; after that, every step without drawing falls
    // through and answers true.
    if (_updateLength >= 0) {
        if (isComplete) {
            SetBarColor({1, 0, 0, 1});
        }
        _updateLength -= dt * inhaleSpeed * 8;
        InhalerLength(_updateLength);
        return false;
    }
    isComplete = false;
    _cough = 0;
    return true;
}

void SS_InhaleItem::StartDraw() {
    _sound = 1;
    if (smokeUp) {
        smokeUp->Stop();
    }
    if (SS_SoundManager* bank = Bank()) {
        bank->Play(SS_SoundManager::kInhale);
        bank->Stop(SS_SoundManager::kExhale);
    }
}

void SS_InhaleItem::EndDraw() {
    _sound = 0;
    if (smokeUp) {
        smokeUp->Play();
    }
    if (smokeDown) {
        smokeDown->Play();
    }
    if (SS_SoundManager* bank = Bank()) {
        bank->Stop(SS_SoundManager::kInhale);
        bank->Play(SS_SoundManager::kExhale);
    }
}

void SS_InhaleItem::UseOwnSounds() {
    if (SS_SoundManager* bank = Bank()) {
        bank->UseClip(SS_SoundManager::kInhale, inhaleClip);
        bank->UseClip(SS_SoundManager::kExhale, exhaleClip);
        bank->UseClip(SS_SoundManager::kCough, coughClip);
    }
}
