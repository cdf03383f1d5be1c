#pragma once

#include <memory>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

class BS_TimeBombHandler;
class BS_BombHandler;

/// The bomb module's spawner: it keeps the module's catalogues of time bombs and grenades and
/// the one item of each kind on screen, which a new pick replaces.
class BS_GameManager : public engine::Component {
    ENGINE_COMPONENT(BS_GameManager)
public:
    static engine::Ref<BS_GameManager> Inst;

    std::vector<std::shared_ptr<const engine::Prefab>> timeBombs;
    std::vector<std::shared_ptr<const engine::Prefab>> bombs;

    static void Describe(engine::Describer& d);
    void Start() override;

    /// Replaces the current time bomb with a copy of the catalogue entry and sets it up.
    void SpawnTimeBomb(WeaponType itemType, int itemID);
    void SpawnBomb(WeaponType itemType, int itemID);
    void CheckExistingTimeBomb();
    void CheckExistingBomb();
    /// The catalogue entry whose kind and index both match (the last one that does), or none.
    BS_TimeBombHandler* SearchTimeBomb(WeaponType itemType, int itemID) const;
    BS_BombHandler* SearchBomb(WeaponType itemType, int itemID) const;

    BS_TimeBombHandler* currentTimeBomb() const;
    BS_BombHandler* currentBomb() const;

private:
    engine::Ref<BS_TimeBombHandler> _currentTimeBomb;
    engine::Ref<BS_BombHandler> _currentBomb;
};
