#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

/// One button of the background chooser. For now it only answers the outline check the
/// gameplay screen asks every button for when the background changes; its picture, lock and
/// unlocking by a rewarded ad come with the unlockable buttons later.
class BGSelectionButtonHandler : public engine::Component {
    ENGINE_COMPONENT(BGSelectionButtonHandler)
public:
    void Describe(engine::Fields& f) override;

    void CheckOutlineColor();
};
