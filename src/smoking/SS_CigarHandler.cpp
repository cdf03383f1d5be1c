/*
 * Burns a cigar by lowering its body in local y, and turns draws into sound, glow and meter steps.
 * InitializeCigar makes it whole and picks its meter and rate, falling back on SS_GameManager's;
 * FixedUpdate then works from those. Once the body is down to minimumLength, isReload is set, and
 * below that the burning stops.
 */
#include "smoking/SS_CigarHandler.h"

#include "core/GameplayLink.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/Transform.h"
#include "smoking/SS_GameManager.h"
#include "smoking/SS_SoundManager.h"

engine::Ref<SS_CigarHandler> SS_CigarHandler::Inst;

void SS_CigarHandler::Describe(engine::Describer& d) {
    SS_InhaleItem::Describe(d);
    d.Field("cigarDrain", &SS_CigarHandler::cigarDrain)
        .Field("_updateDrainValue", &SS_CigarHandler::_updateDrainValue)
        .Field("_drainPer", &SS_CigarHandler::_drainPer)
        .Field("minimumLength", &SS_CigarHandler::minimumLength)
        .Field("AshHandler", &SS_CigarHandler::AshHandler)
        .Field("ownDrainPer", &SS_CigarHandler::ownDrainPer);
    d.Method("InitializeCigar", &SS_CigarHandler::InitializeCigar);
}

void SS_CigarHandler::InitializeCigar() {
    Inst = this;
    _updateDrainValue = 0;
    CigarDrainValue(0);
    const SS_GameManager* module = SS_GameManager::Inst.Get();
    // A cigar placed without a meter of its own draws on the module's.
    if (!_inhaleMeter && module) {
        _inhaleMeter = module->cigarInhaleMeter;
    }
    // The cigar's own rate wins when above zero; with neither that nor a module, the rate is 0 and
    // the cigar does not burn.
    _drainPer = ownDrainPer > 0 ? static_cast<float>(ownDrainPer)
                                : (module ? static_cast<float>(module->cigarDrainPer) : 0.0f);
    InhalerLength(0);
    UseOwnSounds();
}

void SS_CigarHandler::Reload() {
    InitializeCigar();
}

void SS_CigarHandler::CigarDrainValue(float value) {
    if (engine::GameObject* body = cigarDrain.Get()) {
        const engine::Vector3 at = body->transform().localPosition();
        body->transform().localPosition({at.x, value + kFullLength, 0});
    }
}

float SS_CigarHandler::BodyY() const {
    const engine::GameObject* body = cigarDrain.Get();
    // A cigar without a body reads as whole, so with minimumLength under 1.844 it never counts as
    // burnt down.
    return body ? body->transform().localPosition().y : kFullLength;
}

void SS_CigarHandler::FixedUpdate() {
    const float dt = Time().fixedDeltaTime();
    if (!GameplayLink::LoadingOn) {
        if (BodyY() >= minimumLength) {
            // The body is placed before the value falls, so it trails by one step: with dt 0.02
            // and _drainPer 10 a draw takes 0.001 a step, putting the body at 1.844, then at
            // 1.843. Idle takes half that.
            CigarDrainValue(_updateDrainValue);
            _updateDrainValue -= dt * _drainPer * (Drawing() ? 0.005f : 0.0025f);
        }
        if (Drawing() && _sound == 0) {
            StartDraw();
        } else if (!Drawing() && _sound == 1) {
            EndDraw();
        }
        // The breath lasts as long as the draw: on while drawing, off in every other step.
        if (SS_SoundManager* bank = Bank()) {
            if (!Drawing()) {
                bank->Stop(SS_SoundManager::kInhale);
            } else if (!bank->IsPlaying(SS_SoundManager::kInhale)) {
                bank->Play(SS_SoundManager::kInhale);
            }
        }
        if (AshHandler) {
            AshHandler->allowBurn = Drawing();
        }
        if (BodyY() <= minimumLength) {
            isReload = true;
        }
    }
    // These two stand outside the loading check, so they run during loading as well.
    FullDraw();
    MeterStep(dt);
}

void SS_CigarHandler::SetBarColor(engine::Color color) {
    if (SS_GameManager* module = SS_GameManager::Inst.Get()) {
        module->ChangeCigarSmokeBarColor(color);
    }
}
