/*
 * Runs one grenade through a cycle of arming, pin pull, blast and the offer of a reload.
 * _reloadBomb arms it and records the pin's resting place and the camera, which the later steps
 * rely on, so it has to run first. PinFalling throws the pin and schedules Blast, which hides the
 * grenade and schedules Reload; that only shows the reload panel, and the next _reloadBomb makes
 * the grenade visible again. Inst and IsTriggered are shared by all grenades and describe the one
 * armed last.
 */
#include "bombs/BS_BombHandler.h"

#include "bombs/BS_SoundManager.h"
#include "bombs/BombFeedback.h"
#include "core/GameplayLink.h"
#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/Rigidbody2D.h"
#include "engine/TransformTweens.h"
#include "engine/Tweens.h"
#include "engine/World.h"

engine::Ref<BS_BombHandler> BS_BombHandler::Inst;
bool BS_BombHandler::IsTriggered = false;

namespace {

// The slide has to end before the fuse does, because Blast puts the pin back without stopping the
// tween.
constexpr float kSlideSeconds = 0.5f;
constexpr float kFuseSeconds = 1;
constexpr float kReloadDelay = 2;

// Null both for an empty reference and for a pin without a body, so callers need a single test.
engine::Rigidbody2D* BodyOf(const engine::Ref<engine::GameObject>& pin) {
    return pin ? pin->GetComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace

void BS_BombHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("itemIndex", &BS_BombHandler::itemIndex)
        .Within(engine::limits::kItemIndex)
        .Field("itemType", &BS_BombHandler::itemType)
        .Field("bombPin", &BS_BombHandler::bombPin)
        .Field("changeInX", &BS_BombHandler::changeInX)
        .Field("velocityInY", &BS_BombHandler::velocityInY)
        .Field("pinSound", &BS_BombHandler::pinSound)
        .Field("blastSounds", &BS_BombHandler::blastSounds)
        .Field("_posInX", &BS_BombHandler::_posInX)
        .Field("_defPos", &BS_BombHandler::_defPos);
    // Blast and Reload are scheduled and cancelled by these names below; rename them together.
    d.Method("_reloadBomb", &BS_BombHandler::_reloadBomb);
    d.Method("PinFalling", &BS_BombHandler::PinFalling);
    d.Method("Blast", &BS_BombHandler::Blast);
    d.Method("Reload", &BS_BombHandler::Reload);
    d.Method("BeDestroyed", &BS_BombHandler::BeDestroyed);
}

void BS_BombHandler::_reloadBomb() {
    Inst = this;
    IsTriggered = false;
    gameObject().SetActive(true);
    // A grenade made ready again has no blast or reload of an earlier pull still to come, and
    // a pin still in the air goes back where it rested before it is taken as the resting place.
    if (IsInvoking("Blast") && bombPin) {
        // A re-arm within the first 0.5 s finds the slide still running, and it would go on moving
        // the pin's x after the reset.
        if (auto* tweens = world().System<engine::Tweens>()) {
            tweens->Kill(*bombPin);
        }
        bombPin->transform().localPosition(_defPos);
        if (engine::Rigidbody2D* body = BodyOf(bombPin)) {
            body->velocity({0, 0});
        }
    }
    CancelInvoke("Blast");
    // Pulled at 0 s, a grenade blasts at 1 s and offers its reload at 3 s; armed again at 2 s, it
    // would otherwise get the reload panel over the play panel.
    CancelInvoke("Reload");
    if (engine::Rigidbody2D* body = BodyOf(bombPin)) {
        // Kinematic keeps gravity off the waiting pin, and also ends the Static state left by
        // Blast.
        body->bodyType = engine::RigidbodyType2D::Kinematic;
    }
    if (bombPin) {
        _defPos = bombPin->transform().localPosition();
        _posInX = _defPos.x;
    }
    _camera = bomb_feedback::MainCamera(world());
    GameplayLink::Get().ShowPanel(GameplayPanel::BombPlay);
}

void BS_BombHandler::PinFalling() {
    IsTriggered = true;
    if (engine::Rigidbody2D* body = BodyOf(bombPin)) {
        // Only the vertical speed is set, since the tween below drives x while physics drives y.
        body->velocity({0, velocityInY});
        body->bodyType = engine::RigidbodyType2D::Dynamic;
    }
    if (bombPin) {
        // The target counts from the resting x, not the current one: resting at 1.5 with a change
        // of 0.5, the pin ends at 2.
        engine::DOLocalMoveX(bombPin->transform(), _posInX + changeInX, kSlideSeconds);
    }
    Invoke("Blast", kFuseSeconds);
    if (BS_SoundManager* bank = BS_SoundManager::Inst.Get()) {
        bank->PlaySlot(BS_SoundManager::kPinPull, pinSound);
    }
}

void BS_BombHandler::Blast() {
    gameObject().SetActive(false);
    GameplayLink::Get().Explode();
    if (bombPin) {
        bombPin->transform().localPosition(_defPos);
    }
    bomb_feedback::ShakeCamera(world(), _camera);
    if (engine::Rigidbody2D* body = BodyOf(bombPin)) {
        // Static holds the pin at its resting place until the next arming.
        body->bodyType = engine::RigidbodyType2D::Static;
    }
    // Scheduled on the vanished grenade: delayed calls still reach an inactive object.
    Invoke("Reload", kReloadDelay);
    if (BS_SoundManager* bank = BS_SoundManager::Inst.Get()) {
        bank->BlastSound(blastSounds);
    }
    bomb_feedback::HeavyVibration();
}

void BS_BombHandler::Reload() {
    GameplayLink& screen = GameplayLink::Get();
    screen.ShowPanel(GameplayPanel::BombReload);
    screen.InvokeReloadBombEnable();
    if (BS_SoundManager* bank = BS_SoundManager::Inst.Get()) {
        bank->PlaySlot(BS_SoundManager::kReloadOffered);
    }
}

void BS_BombHandler::BeDestroyed() {
    world().Destroy(gameObject());
}
