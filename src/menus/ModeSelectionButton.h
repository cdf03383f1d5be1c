#pragma once

#include <string>

#include "core/WeaponType.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

/// One kind button of the main menu: its title and picture, an interstitial on the press and,
/// a moment later, the kind stored and the item selection on its way. A kind with no items in
/// the gameplay scene's catalogue is marked as coming soon and only says so when pressed.
class ModeSelectionButton : public engine::Component {
    ENGINE_COMPONENT(ModeSelectionButton)
public:
    WeaponType MyWeaponType = WeaponType::Artillery;
    engine::Ref<engine::Text> ButtonTittle;
    std::string TittleName;
    std::string adPlacement;
    /// Where the kind's picture shows.
    engine::Ref<engine::Image> picture;
    /// Shown while the kind has no items yet.
    engine::Ref<engine::GameObject> comingSoon;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void Start() override;

    void OnClick();
    void AddDelay();

    /// The kind has items to pick.
    bool Available() const;
};
