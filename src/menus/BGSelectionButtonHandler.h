#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

/// One button of the background chooser: shows its background, marks the chosen one with a
/// green outline, selects it when unlocked, and unlocks it for good through a rewarded ad
/// otherwise. Its index is its place among its siblings.
class BGSelectionButtonHandler : public engine::Component {
    ENGINE_COMPONENT(BGSelectionButtonHandler)
public:
    engine::Ref<engine::Image> mainBGImage;
    engine::Ref<engine::Image> outLineImage;
    engine::Ref<engine::GameObject> adIndicationObject;
    bool isUnlocked = false;

    static void Describe(engine::Describer& d);
    void Start() override;

    void CheckOutlineColor();
    void CheckUnlocking();
    void OnClick();
    /// What the rewarded ad answers: whether the reward was earned.
    void RewardCallback(bool earned);

    int id() const { return _id; }

private:
    int _id = 0;
};
