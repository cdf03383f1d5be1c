#pragma once

#include <string>

#include "core/WeaponType.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// The main menu: its loading screen, then its kind buttons; a picked kind is stored and the
/// item selection opens. The module screens (bombs, smoking) open from here the same way. The
/// start-up splash the scene carries shows only at the run's start: back in the main menu later
/// it ends at once (the splash must come before this object in the scene to be met).
class WeaponTypeSelectionManger : public engine::Component {
    ENGINE_COMPONENT(WeaponTypeSelectionManger)
public:
    /// The waits between a pick and the scene it opens.
    static constexpr float kLoadingShowsAfter = 0.2f;
    static constexpr float kSceneLoadsAfter = 0.2f;

    static engine::Ref<WeaponTypeSelectionManger> Instance;
    /// True once the run's first loading screen has finished; never cleared.
    static bool IsFirstTime;

    engine::Ref<engine::GameObject> SelectionPanel;
    engine::Ref<engine::GameObject> LoadingPanel;

    static void Describe(engine::Describer& d);
    void Awake() override;

    /// Stores the kind and leaves for the item selection.
    static void SelectWeapon(WeaponType SelectedWeapon);
    /// Shows "Selection" or "Loading" (every other name hides both); with `LoadNewScene` the
    /// item selection loads kSceneLoadsAfter later.
    void ActivePanel(const std::string& Panelname, bool LoadNewScene);
    void LoadSelectionScene();

    /// Shows the loading screen and opens the module scene of that name kSceneLoadsAfter later.
    void OpenModule(const std::string& sceneName);
    void LoadModuleScene();

private:
    std::string _moduleScene;
};
