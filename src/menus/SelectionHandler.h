#pragma once

#include <vector>

#include "core/WeaponType.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

class TandemSelectionPanelManger;

/// The item selection: its loading bar, then the panel of the kind stored in the main menu; a
/// picked item goes to the gameplay scene behind the loading bar, the back button to the main
/// menu.
class SelectionHandler : public engine::Component {
    ENGINE_COMPONENT(SelectionHandler)
public:
    /// From a pick's forward step to the gameplay scene.
    static constexpr float kGameplayLoadsAfter = 2.5f;
    static constexpr int kGameplayScene = 2;
    static constexpr int kMainMenuScene = 0;

    static engine::Ref<SelectionHandler> instance;

    WeaponType SelectedWeapon = WeaponType::Artillery;
    std::vector<engine::Ref<TandemSelectionPanelManger>> panels;
    engine::Ref<engine::GameObject> LoadingBAr;
    engine::Ref<engine::AudioSource> BackBtn;

    static void Describe(engine::Describer& d);
    void Awake() override;

    /// Hides the loading bar and shows the panel of the stored kind.
    void ActivePanel();
    /// Shows the loading bar; the gameplay scene loads kGameplayLoadsAfter later.
    void GoForward();
    void LoadGameplay();
    void GOBack();
};
