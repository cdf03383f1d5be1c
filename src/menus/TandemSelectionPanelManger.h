#pragma once

#include <vector>

#include "core/WeaponType.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

/// One kind's panel in the item selection: one button per item of the kind in the gameplay
/// scene's catalogue, made from a template when the panel first shows and laid out in rows,
/// each knowing by its place which item it is. A kind without items shows its coming-soon
/// notice instead. The buttons share the height the area really has on this screen (it
/// stretches on a taller phone), and are laid out again when that height changes.
class TandemSelectionPanelManger : public engine::Component {
    ENGINE_COMPONENT(TandemSelectionPanelManger)
public:
    WeaponType MyPanelType = WeaponType::Artillery;
    /// Per item index: the item is free and never needs unlocking. Indices past the list take
    /// the item's own catalogue flag.
    std::vector<bool> buttonUnlockedValue;

    /// The button every item's button is copied from (kept out of sight in the scene).
    engine::Ref<engine::GameObject> itemButton;
    /// Where the buttons are laid out, filled from its top-left.
    engine::Ref<engine::RectTransform> itemsArea;
    /// Shown instead of buttons while the kind has no items.
    engine::Ref<engine::GameObject> comingSoon;
    int columns = 2;
    engine::Vector2 spacing{40, 40};
    /// Buttons are no taller than this, however few rows there are.
    float tallestButton = 560;
    /// On a list taller than on the reference screen, buttons grow to at most this many times
    /// their height there, and the gaps between rows to at most widestGap.
    float mostGrowth = 1.4f;
    float widestGap = 160;

    static void Describe(engine::Describer& d);
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Whether the item at this index is free.
    bool GetBtnUnlocked(int index) const;

private:
    void MakeButtons();
    /// Sizes and places the buttons in the area as it is laid out now.
    void LayOutButtons();
    bool AreaChanged() const;

    engine::Vector2 laidOutIn_{-1, -1};
};
