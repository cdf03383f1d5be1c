/*
 * Runs the lighter in hand: its flame, sounds and fuel. Reload publishes the lighter in Inst and
 * hands over its drain rate and clips. Each physics step first drains the controller's gauge
 * unless the loading panel is up, then switches the flame, sound and reload panel to suit what is
 * left. The lid writes isFire from its own Update; the step here just reads it.
 */
#include "smoking/SS_LighterHandler.h"

#include "core/GameplayLink.h"
#include "engine/Animator.h"
#include "engine/Describer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "smoking/SS_SoundManager.h"

engine::Ref<SS_LighterHandler> SS_LighterHandler::Inst;

void SS_LighterHandler::Describe(engine::Describer& d) {
    SS_SmokingItem::Describe(d);
    d.Field("fireGo", &SS_LighterHandler::fireGo)
        .Field("_sound", &SS_LighterHandler::_sound)
        .Field("isFire", &SS_LighterHandler::isFire)
        .Field("lighter", &SS_LighterHandler::lighter)
        .Field("_firstTime", &SS_LighterHandler::_firstTime)
        .Field("ownDrainPer", &SS_LighterHandler::ownDrainPer)
        .Field("flameClip", &SS_LighterHandler::flameClip)
        .Field("lidClip", &SS_LighterHandler::lidClip)
        .Field("strikeClip", &SS_LighterHandler::strikeClip);
}

void SS_LighterHandler::Reload() {
    Inst = this;
    GameplayLink& gameplay = GameplayLink::Get();
    gameplay.LighterReloaded(ownDrainPer);
    gameplay.ShowPanel(GameplayPanel::LighterPlay);
    if (SS_SoundManager* bank = Bank()) {
        bank->UseClip(SS_SoundManager::kFlame, flameClip);
        bank->UseClip(SS_SoundManager::kLidClick, lidClip);
    }
    world().log().Info("LighterReloaded");
}

float SS_LighterHandler::Fuel() const {
    return GameplayLink::Get().LighterFuel();
}

void SS_LighterHandler::FixedUpdate() {
    if (!GameplayLink::LoadingOn) {
        GameplayLink::Get().LighterBatteryDrain();
    }
    SS_SoundManager* bank = Bank();
    // An open lid over an empty gauge gives no flame. _sound remembers whether the flame burned at
    // the step before, so the strike and the sounds start once per lighting, not at every step. If
    // the lid stays open while fuel returns from 0, the flame lights again by itself.
    const bool burning = Fuel() > 0 && isFire;
    if (burning && _sound == 0) {
        _sound = 1;
        if (bank) {
            bank->Play(SS_SoundManager::kFlame);
            bank->PlayOneShot(SS_SoundManager::kFlame, strikeClip);
        }
        // The thumb rolls the wheel as the flame catches.
        if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
            animator->SetTrigger("Strike");
        }
    } else if (!burning && _sound == 1) {
        _sound = 0;
        if (bank) {
            bank->Stop(SS_SoundManager::kFlame);
        }
    }
    if (fireGo) {
        fireGo->SetActive(burning);
    }
    if (Fuel() <= 0) {
        GameplayLink::Get().ShowPanel(GameplayPanel::LighterReload);
    }
}
