/*
 * Burns a cigarette by letting its body sink in local y, and shows the reload panel when it is
 * spent. Reload puts the body back to full length, takes rate and meter from GameplayLink and
 * publishes the cigarette in Inst; FixedUpdate then burns it, starts or ends the draw and sets the
 * ember. _updateDrainValue holds the burn so far as a negative offset.
 */
#include "smoking/SS_CigaretteHandler.h"

#include "core/GameplayLink.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/Transform.h"

engine::Ref<SS_CigaretteHandler> SS_CigaretteHandler::Inst;

void SS_CigaretteHandler::Describe(engine::Describer& d) {
    SS_InhaleItem::Describe(d);
    d.Field("cigaretteDrain", &SS_CigaretteHandler::cigaretteDrain)
        .Field("_updateDrainValue", &SS_CigaretteHandler::_updateDrainValue)
        .Field("_drainPer", &SS_CigaretteHandler::_drainPer)
        .Field("minimumLength", &SS_CigaretteHandler::minimumLength)
        .Field("AshHandler", &SS_CigaretteHandler::AshHandler)
        .Field("ownDrainPer", &SS_CigaretteHandler::ownDrainPer);
}

void SS_CigaretteHandler::Reload() {
    Inst = this;
    _updateDrainValue = 0;
    CigaretteDrainValue(0);
    GameplayLink& gameplay = GameplayLink::Get();
    gameplay.TakeCigaretteGauge(ownDrainPer, _drainPer, _inhaleMeter);
    InhalerLength(0);
    isReload = false;
    gameplay.ShowPanel(GameplayPanel::CigarettePlay);
    UseOwnSounds();
}

void SS_CigaretteHandler::CigaretteDrainValue(float value) {
    if (engine::GameObject* body = cigaretteDrain.Get()) {
        const engine::Vector3 at = body->transform().localPosition();
        // The local x is kept and z is set to 0; a value of -0.76 puts the body at y 2.0.
        body->transform().localPosition({at.x, value + kFullLength, 0});
    }
}

float SS_CigaretteHandler::BodyY() const {
    const engine::GameObject* body = cigaretteDrain.Get();
    return body ? body->transform().localPosition().y : kFullLength;
}

void SS_CigaretteHandler::FixedUpdate() {
    const float dt = Time().fixedDeltaTime();
    if (!GameplayLink::LoadingOn) {
        if (BodyY() >= minimumLength) {
            CigaretteDrainValue(_updateDrainValue);
            // Per second this is 0.0025 of _drainPer idle and 0.005 in a draw: at _drainPer 10, a
            // length of 1 lasts 40 seconds idle and 20 drawn on.
            _updateDrainValue -= dt * _drainPer * (Drawing() ? 0.005f : 0.0025f);
        }
        // Burnt down in the middle of a draw, the draw still ends: the smoke and the exhale
        // come, and the inhale stops.
        if (Drawing() && _sound == 0) {
            StartDraw();
        } else if (!Drawing() && _sound == 1) {
            EndDraw();
        }
        if (AshHandler) {
            AshHandler->allowBurn = Drawing();
        }
        if (BodyY() <= minimumLength) {
            isReload = true;
            GameplayLink::Get().ShowPanel(GameplayPanel::CigaretteReload);
        }
    }
    FullDraw();
    // A true result puts out the ember that may have been lit earlier in this same step, so this
    // has to stay after it.
    if (MeterStep(dt) && AshHandler) {
        AshHandler->allowBurn = false;
    }
}

void SS_CigaretteHandler::SetBarColor(engine::Color color) {
    GameplayLink::Get().ChangeCigaretteSmokeBarColor(color);
}
