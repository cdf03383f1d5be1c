#pragma once

#include <memory>
#include <vector>

#include "bombs/SpritesData.h"
#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The bomb module's item pictures: one row per kind, by the kind's number (row 2 the
/// grenades, row 11 the time bombs).
class BS_SpritesManager : public engine::Component {
    ENGINE_COMPONENT(BS_SpritesManager)
public:
    static engine::Ref<BS_SpritesManager> Inst;

    std::vector<SpritesData> spritesDataBase;

    static void Describe(engine::Describer& d);
    void Awake() override;

    /// The picture of item `itemIndex` of the kind; none when the table has no such entry.
    std::shared_ptr<const engine::Sprite> ChangeSprite(WeaponType itemType, int itemIndex) const;
};
