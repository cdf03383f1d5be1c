/*
 * Keeps the cartridge effects and sounds that go with a shot. UseAutoFire sizes the BulletDrop
 * pool by the rate of fire, and FirearmHandler::Fire then calls ShowShotEffects, which lights the
 * entry at effectCounter before Fire moves the counter on. PlayShellDrop is left for the kinds to
 * call when they end the flash.
 */
#include "firearms/CartridgeFirearm.h"

#include <algorithm>
#include <string>

#include "core/GameplayLink.h"
#include "engine/Describer.h"
#include "engine/World.h"

namespace {

// A pool bigger than this is left as it stands by later switches into automatic mode.
constexpr std::size_t kPoolKeptAbove = 9;
constexpr float kShellDropMinDelay = 0.1f;
constexpr float kShellDropMaxDelay = 0.3f;

}  // namespace

void CartridgeFirearm::Describe(engine::Describer& d) {
    FirearmHandler::Describe(d);
    d.Field("smokeEffect", &CartridgeFirearm::smokeEffect)
        .Field("bulletEffectDeafualt", &CartridgeFirearm::bulletEffectDeafualt)
        .Field("BulletDrop", &CartridgeFirearm::BulletDrop)
        .Field("_bulletDropSound", &CartridgeFirearm::_bulletDropSound)
        .Field("_ReloadSound", &CartridgeFirearm::_ReloadSound)
        .Field("UseSingleFireOnly", &CartridgeFirearm::UseSingleFireOnly);
}

void CartridgeFirearm::UseAutoFire() {
    if (!GameplayLink::Get().AutoFire() || BulletDrop.size() > kPoolKeptAbove) {
        return;
    }
    // Without a template there is nothing to copy; the pool the gun has still serves.
    if (!bulletEffectDeafualt) {
        return;
    }
    // Whole-number division: 120 rounds a minute give 4 copies, 29 give none and leave the pool
    // empty. At 300 the pool reaches 10 and is kept by later calls.
    const int count = std::max(0, firePerMinute / kShotsPerMinutePerEffect);
    const engine::GameObject& effect = *bulletEffectDeafualt;
    engine::Transform* parent = baseGunObj ? &baseGunObj->transform() : &transform();

    // The previous pool's copies stay where they are under the gun; only the new ones cycle.
    std::vector<engine::Ref<engine::GameObject>> pool;
    pool.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy =
            world().Instantiate(effect, effect.transform().position(), parent);
        copy.transform().rotation(effect.transform().rotation());
        copy.name("ButtleEffect" + std::to_string(i));
        pool.emplace_back(&copy);
    }
    BulletDrop = std::move(pool);
}

void CartridgeFirearm::ShowShotEffects() {
    if (engine::GameObject* shot = ShotEffects().Get()) {
        shot->SetActive(true);
    }
    if (smokeEffect) {
        smokeEffect->gameObject().SetActive(true);
    }
    // The counter can lie past the pool after UseAutoFire swaps in a smaller one: with the counter
    // at 6 and 4 effects, this shot shows no cartridge. The reset to 0 comes before Fire's own
    // step, so the next shot uses entry 1.
    if (effectCounter < EffectPoolSize()) {
        if (engine::GameObject* drop = BulletDrop[static_cast<std::size_t>(effectCounter)].Get()) {
            drop->SetActive(true);
        }
    } else if (ResetsCounterPastPool()) {
        effectCounter = 0;
    }
}

void CartridgeFirearm::PlayReloadSound() {
    if (_ReloadSound) {
        _ReloadSound->Play();
    }
}

void CartridgeFirearm::PlayShellDrop() {
    // A drop sound still running is left alone, so quick shots do not restart it.
    if (_bulletDropSound && !_bulletDropSound->isPlaying()) {
        _bulletDropSound->PlayDelayed(
            world().random().Range(kShellDropMinDelay, kShellDropMaxDelay));
    }
}
