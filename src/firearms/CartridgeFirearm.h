#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "firearms/FirearmHandler.h"

/// Guns that throw out cartridges: smoke and a shot effect every shot, a pool of cartridge
/// effects cycled through, shell-drop and reload sounds.
class CartridgeFirearm : public FirearmHandler {
public:
    engine::Ref<engine::ParticleSystem> smokeEffect;
    engine::Ref<engine::GameObject> bulletEffectDeafualt;
    std::vector<engine::Ref<engine::GameObject>> BulletDrop;
    engine::Ref<engine::AudioSource> _bulletDropSound;
    engine::Ref<engine::AudioSource> _ReloadSound;
    bool UseSingleFireOnly = false;

    static void Describe(engine::Describer& d);
    void UseAutoFire() override;

protected:
    /// The muzzle flash (MuzzelsEffects) or the artillery blast (ArtillaryEffects).
    virtual engine::Ref<engine::GameObject>& ShotEffects() = 0;

    bool OffersAutoFire() const override { return !UseSingleFireOnly; }
    void ShowShotEffects() override;
    int EffectPoolSize() const override { return static_cast<int>(BulletDrop.size()); }
    void PlayReloadSound() override;
    void PlayShellDrop();
    /// Whether a shot whose counter lies past the pool puts the counter back to 0 at once
    /// (hand guns) or leaves that to the end-of-shot wrap (artillery).
    virtual bool ResetsCounterPastPool() const { return true; }
};
