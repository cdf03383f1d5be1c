/*
 * Uses the children of PariclesHolder as the pool of shot effects, so the pool size is read from
 * the scene each time and no list is kept. UseAutoFire adds children, ShowShotEffects lights the
 * one at effectCounter, and OffFlash works back from the counter to find the one to switch off.
 */
#include "firearms/SciFiGun_Handler.h"

#include <algorithm>

#include "core/GameplayLink.h"
#include "engine/Describer.h"
#include "engine/World.h"

namespace {

// A holder with this many effects already is big enough for any rate of fire.
constexpr int kHolderFullAt = 20;

}  // namespace

void SciFiGun_Handler::Describe(engine::Describer& d) {
    FirearmHandler::Describe(d);
    d.Field("MuzzelsEffectsDeafualt", &SciFiGun_Handler::MuzzelsEffectsDeafualt)
        .Field("PariclesHolder", &SciFiGun_Handler::PariclesHolder);
}

void SciFiGun_Handler::UseAutoFire() {
    if (!PariclesHolder || !MuzzelsEffectsDeafualt) {
        return;
    }
    engine::Transform& holder = PariclesHolder->transform();
    // Copies join the children already there. At 120 rounds a minute each call adds 4, until the
    // holder has 20 or more.
    if (holder.childCount() >= kHolderFullAt) {
        return;
    }
    const int count = std::max(0, firePerMinute / kShotsPerMinutePerEffect);
    const engine::GameObject& effect = *MuzzelsEffectsDeafualt;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy =
            world().Instantiate(effect, effect.transform().position(), &holder);
        copy.transform().rotation(effect.transform().rotation());
    }
}

void SciFiGun_Handler::ShowShotEffects() {
    // This check also covers a missing holder: its pool size is 0, so the holder is not touched
    // below.
    if (effectCounter < EffectPoolSize()) {
        PariclesHolder->transform().GetChild(effectCounter)->gameObject().SetActive(true);
    }
}

int SciFiGun_Handler::EffectPoolSize() const {
    return PariclesHolder ? PariclesHolder->transform().childCount() : 0;
}

void SciFiGun_Handler::OffFlash() {
    ScreenFlash(false);
    GameplayLink::Get().EnableFlashLight(false);
    const int children = EffectPoolSize();
    if (AllowToOffEffectAfterAnimation && children > 0) {
        // The latest shot lit the child before the counter; a wrapped counter means the last.
        const int latest = effectCounter > 0 ? effectCounter - 1 : children - 1;
        // If children have been removed since the shot, the index may lie past the end and nothing
        // is switched off.
        if (latest < children) {
            PariclesHolder->transform().GetChild(latest)->gameObject().SetActive(false);
        }
    }
}
