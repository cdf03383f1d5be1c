#pragma once

#include <memory>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

class SS_LighterHandler;
class SS_CigaretteHandler;
class SS_CigarHandler;
class SS_PipeHandler;
class SS_VapeHandler;

/// The smoking module's spawner: its item buttons create copies of its catalogue items, which
/// then run on the gameplay controller's meters and the gameplay screen's panels. One item is in
/// hand at a time: a new one takes the place of the one before, whatever its kind, so two never
/// lie on top of each other, burn together or answer the same finger.
class SS_GameManager : public engine::Component {
    ENGINE_COMPONENT(SS_GameManager)
public:
    static engine::Ref<SS_GameManager> Inst;

    std::vector<std::shared_ptr<const engine::Prefab>> lighters;
    std::vector<std::shared_ptr<const engine::Prefab>> cigarettes;
    std::vector<std::shared_ptr<const engine::Prefab>> cigars;
    std::vector<std::shared_ptr<const engine::Prefab>> pipes;
    std::vector<std::shared_ptr<const engine::Prefab>> vapes;
    /// The cigar meter's coloured image.
    engine::Ref<engine::GameObject> cigarInhaleBarColor;
    /// The meter a cigar draws on when it has none of its own.
    engine::Ref<engine::RectTransform> cigarInhaleMeter;
    engine::Ref<engine::GameObject> gamePlayCigar;
    /// The cigars' burn rate.
    int cigarDrainPer = 0;

    static void Describe(engine::Describer& d);
    void Start() override;

    void SpawnLighter(WeaponType itemType, int itemID);
    void SpawnCigarette(WeaponType itemType, int itemID);
    void SpawnCigar(WeaponType itemType, int itemID);
    void SpawnPipe(WeaponType itemType, int itemID);
    void SpawnVape(WeaponType itemType, int itemID);
    SS_LighterHandler* SearchLighter(WeaponType itemType, int itemID) const;
    SS_CigaretteHandler* SearchCigarette(WeaponType itemType, int itemID) const;
    SS_CigarHandler* SearchCigar(WeaponType itemType, int itemID) const;
    SS_PipeHandler* SearchPipe(WeaponType itemType, int itemID) const;
    SS_VapeHandler* SearchVape(WeaponType itemType, int itemID) const;
    /// Each removes the module's current item of its kind, if it still exists.
    void CheckExistingLighter();
    void CheckExistingCigarette();
    void CheckExistingCigar();
    void CheckExistingPipe();
    void CheckExistingVape();

    /// A fresh start for the item in hand, whatever its kind: the module's reload buttons.
    void ReloadCurrent();
    /// Clears the hand, for a new item or when the one in hand is put away: every kind's
    /// current item goes.
    void ClearHand();

    void ChangeCigarSmokeBarColor(engine::Color color);
    void LighterOpen();
    void LighterClose();

    engine::Ref<SS_LighterHandler> currentLighter() const { return _currentLighter; }
    engine::Ref<SS_CigaretteHandler> currentCigarette() const { return _currentCigarette; }
    engine::Ref<SS_CigarHandler> currentCigar() const { return _currentCigar; }
    engine::Ref<SS_PipeHandler> currentPipe() const { return _currentPipe; }
    engine::Ref<SS_VapeHandler> currentVape() const { return _currentVape; }

private:
    /// A copy of the template in the scene, at the template's place; its item component.
    template <class Item>
    Item* Copy(const Item* original);

    engine::Ref<SS_LighterHandler> _currentLighter;
    engine::Ref<SS_CigaretteHandler> _currentCigarette;
    engine::Ref<SS_CigarHandler> _currentCigar;
    engine::Ref<SS_PipeHandler> _currentPipe;
    engine::Ref<SS_VapeHandler> _currentVape;
};
