#include "smoking/SS_LighterHandler.h"

#include "engine/Animator.h"
#include "engine/Describer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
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
    if (MS_GameManger* controller = MS_GameManger::Instance.Get()) {
        if (ownDrainPer > 0) {
            controller->lighterBatteryDrainPer = ownDrainPer;
        }
        if (controller->lighterBattery) {
            controller->lighterBattery->fillAmount(1);
        }
    }
    if (MS_UIManager* ui = MS_UIManager::inst.Get(); ui && ui->gamePlayLighter) {
        ui->gamePlayLighter->SetActive(true);
    }
    if (SS_SoundManager* bank = Bank()) {
        bank->UseClip(SS_SoundManager::kFlame, flameClip);
        bank->UseClip(SS_SoundManager::kLidClick, lidClip);
    }
    world().log().Info("LighterReloaded");
}

float SS_LighterHandler::Fuel() const {
    const MS_GameManger* controller = MS_GameManger::Instance.Get();
    return controller && controller->lighterBattery ? controller->lighterBattery->fillAmount()
                                                    : 1.0f;
}

void SS_LighterHandler::FixedUpdate() {
    if (!MS_GameManger::LoadingOn) {
        if (MS_GameManger* controller = MS_GameManger::Instance.Get()) {
            controller->LighterBatteryDrain();
        }
    }
    SS_SoundManager* bank = Bank();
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
        if (MS_UIManager* ui = MS_UIManager::inst.Get(); ui && ui->reloadLighter) {
            ui->reloadLighter->SetActive(true);
        }
    }
}
