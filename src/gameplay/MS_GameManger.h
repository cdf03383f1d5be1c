#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameplayLink.h"
#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"

namespace platform {
class FlashlightBridge;
}

class MuzzleHandler;
class ArtilleryHandler;
class SciFiGun_Handler;
class GunHandler;
class TaserHandler;
class TrimmerHandler;
class BS_TimeBombHandler;
class BS_BombHandler;
class ColorPickerAdvanced;
class SS_SmokingItem;
class SS_CigaretteHandler;
class SS_PipeHandler;
class SS_VapeHandler;
class SS_LighterHandler;

/// The one controller of the gameplay scene: spawns the chosen item from its catalogue, holds
/// the fire modes and the scene-wide flags, switches the camera flashlight and the screen flash.
class MS_GameManger : public engine::Component {
    ENGINE_COMPONENT(MS_GameManger)
public:
    // Process-wide: they keep their values across scene loads.
    static engine::Ref<MS_GameManger> Instance;
    static inline int& GunId = GameplayLink::GunId;
    // The scene-wide flags live beside the items' link to the gameplay, which reads them too.
    static inline bool& GameMode = GameplayLink::GameMode;
    static inline bool& LoadingMode = GameplayLink::LoadingMode;
    static inline bool& LoadingOn = GameplayLink::LoadingOn;

    int maxLightSaberTime = 15;
    int maxTrimmerTime = 15;
    bool autoFire = false;
    bool UseShake = false;
    engine::Color userColor{0, 0, 0, 0};
    bool ColorUsed = false;
    engine::Ref<engine::Image> FlashImage;
    engine::Ref<ColorPickerAdvanced> colorPicker;
    std::vector<engine::Ref<engine::ParticleSystem>> blast;
    engine::Ref<engine::GameObject> Bombbgimages;
    engine::Ref<engine::GameObject> SmokeBg;
    engine::Ref<engine::GameObject> LightSAber;
    engine::Ref<engine::GameObject> Taser;
    engine::Ref<engine::GameObject> HandGun;
    bool Testing = false;
    int Guntype = 0;
    int DemoTest = 0;

    // The catalogue: the template items of each kind, as prefabs.
    std::vector<std::shared_ptr<const engine::Prefab>> ArtilleryHandler;
    std::vector<std::shared_ptr<const engine::Prefab>> HandGunHandler;
    std::vector<std::shared_ptr<const engine::Prefab>> RiflesHandler;
    std::vector<std::shared_ptr<const engine::Prefab>> ScifiGunHandler;
    std::vector<std::shared_ptr<const engine::Prefab>> SniperHandler;
    std::vector<std::shared_ptr<const engine::Prefab>> LightSaberHandler;
    std::vector<std::shared_ptr<const engine::Prefab>> TaserHandlers;
    std::vector<std::shared_ptr<const engine::Prefab>> TrimmerHandlers;
    std::vector<std::shared_ptr<const engine::Prefab>> cigarettes;
    std::vector<std::shared_ptr<const engine::Prefab>> pipes;
    std::vector<std::shared_ptr<const engine::Prefab>> vapes;
    std::vector<std::shared_ptr<const engine::Prefab>> lighters;

    // The smoking items' meters and gauges (MS_GameMangerSmoking.cpp).
    /// The lighter's fuel gauge: its fill, 0..1.
    engine::Ref<engine::Image> lighterBattery;
    int lighterBatteryDrainPer = 0;
    engine::Ref<engine::RectTransform> cigaretteInhaleMeter;
    engine::Ref<engine::GameObject> gamePlayCigarette;
    engine::Ref<engine::GameObject> cigaretteInhaleBarColor;
    int cigaretteDrainPer = 0;
    engine::Color CigaretteBarCurrentColor = engine::Color::White();
    /// The pipe's and the vape's battery bars: the width shows the charge.
    engine::Ref<engine::RectTransform> pipeBattery;
    engine::Ref<engine::RectTransform> pipeInhaleMeter;
    engine::Ref<engine::GameObject> gamePlayPipe;
    engine::Ref<engine::GameObject> pipeInhaleBarColor;
    float pipeBatteryDrainPer = 0;
    float UpdatePipeBattery = 0;
    engine::Ref<engine::RectTransform> vapeBattery;
    engine::Ref<engine::RectTransform> vapeInhaleMeter;
    engine::Ref<engine::GameObject> gamePlayVape;
    engine::Ref<engine::GameObject> vapeInhaleBarColor;
    float vapeBatteryDrainPer = 0;
    float UpdateVapeBattery = 0;
    std::vector<std::shared_ptr<const engine::Prefab>> timeBombs;
    std::vector<std::shared_ptr<const engine::Prefab>> bombs;

    static void Describe(engine::Describer& d);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void SpawnGun(int gunID);
    void CheckForExistingWeapon();
    ::ArtilleryHandler* GetArtillery(WeaponType gunType, int gunID) const;
    MuzzleHandler* GetHandGun(WeaponType gunType, int gunID) const;
    MuzzleHandler* GetRifle(WeaponType gunType, int gunID) const;
    MuzzleHandler* GetSniper(WeaponType gunType, int gunID) const;
    SciFiGun_Handler* GetSciFiGun(WeaponType gunType, int gunID) const;
    GunHandler* GetLightSaber(WeaponType gunType, int gunID) const;
    TaserHandler* GetTaser(WeaponType gunType, int gunID) const;
    TrimmerHandler* GetTrimmer(WeaponType gunType, int gunID) const;
    SS_CigaretteHandler* GetCigarette(WeaponType itemType, int itemID) const;
    SS_PipeHandler* GetPipe(WeaponType itemType, int itemID) const;
    SS_VapeHandler* GetVape(WeaponType itemType, int itemID) const;
    SS_LighterHandler* GetLighter(WeaponType itemType, int itemID) const;
    BS_TimeBombHandler* GetTimeBomb(WeaponType itemType, int itemID) const;
    BS_BombHandler* GetGarnade(WeaponType itemType, int itemID) const;
    void ReloadGun();
    void SetBulletParticles();
    void Explode();
    void ChangeBannerPos();

    /// Switches the camera flashlight, gated by the stored flashlight toggle.
    static void EnableFlashLight(bool enable = true);
    /// Shows or hides the full-screen flash, gated by the stored flashlight toggle.
    void PlayFlashOnScreen(bool value);

    // The smoking items' meters, gauges and batteries, in the physics step.
    void ChangeCigaretteSmokeBarColor(engine::Color color);
    void ChangePipeSmokeBarColor(engine::Color color);
    void ChangeVapeSmokeBarColor(engine::Color color);
    void LighterBatteryDrain();
    void PipeBatteryDrain();
    void VapeBatteryDrain();
    /// A battery bar's width; a full bar is kFullBattery wide, an empty one 0 or less.
    float PipeBatteryBar() const;
    /// Sets the bar's width to the battery offset plus kFullBattery, and no less than nothing.
    void PipeBatteryBar(float value);
    float VapeBatteryBar() const;
    void VapeBatteryBar(float value);
    static constexpr float kFullBattery = 640.5f;

    WeaponType curWeapon() const { return _curWeapon; }
    engine::Ref<MuzzleHandler> currentHandGun() const { return _currentHandGun; }
    /// The working copy's item component for the kind being played; nullptr when there is none.
    engine::Component* currentItem();
    /// The state last sent to the camera flashlight.
    static bool flashLightOnOff() { return _flashLightOnOff; }

private:
    struct KindRow;

    /// SpawnGun's work; false when the catalogue holds no such item, which ends the first run.
    bool TrySpawnGun(int gunID);
    /// The dispatch of one kind: its lookup, its current-item slot, its start and reload.
    KindRow Row(WeaponType kind);
    template <class Item>
    KindRow ItemRow(engine::Ref<Item>& slot, Item* (MS_GameManger::*lookup)(WeaponType, int) const);

    void ShowBackgroundGroups();
    static void DescribeSmoking(engine::Describer& d);
    void PlaceBanner();

    static bool _flashLightOnOff;

    WeaponType _curWeapon = WeaponType::Artillery;
    platform::FlashlightBridge* _javaObject = nullptr;  // the flashlight plugin, found on creation
    engine::Ref<::ArtilleryHandler> _currentArtillery;
    engine::Ref<MuzzleHandler> _currentHandGun;
    engine::Ref<MuzzleHandler> _currentRifles;
    engine::Ref<SciFiGun_Handler> _currentScifiGun;
    engine::Ref<MuzzleHandler> _currentSniper;
    engine::Ref<GunHandler> _currentLightSaber;
    engine::Ref<TrimmerHandler> _currenttrimmer;
    engine::Ref<TaserHandler> _currentTaser;
    engine::Ref<SS_CigaretteHandler> _currentCigarette;
    engine::Ref<SS_PipeHandler> _currentPipe;
    engine::Ref<SS_VapeHandler> _currentVape;
    engine::Ref<SS_LighterHandler> _currentLighter;
    engine::Ref<BS_TimeBombHandler> _currentTimeBomb;
    engine::Ref<BS_BombHandler> _currentGarnade;
};
