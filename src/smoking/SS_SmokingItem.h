#pragma once

#include "core/WeaponType.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

class SS_SoundManager;

/// What every smoking item shares: its identity in the catalogues and the way it leaves.
class SS_SmokingItem : public engine::Component {
public:
    /// Zero-based position within its kind.
    int itemIndex = 0;
    WeaponType itemType = WeaponType::Ciggrates;

    static void Describe(engine::Describer& d);

    /// A fresh item: the controller calls it after creating the copy and on its reload.
    virtual void Reload() = 0;
    void BeDestroyed();

protected:
    /// The scene's smoking sound bank; nullptr in a scene without one.
    static SS_SoundManager* Bank();
};
