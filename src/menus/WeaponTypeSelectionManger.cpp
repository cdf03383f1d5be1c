/*
 * Switches the main menu between its selection and loading panels and leaves for other scenes
 * after a short wait. A picked kind goes through the static SelectWeapon, which stores it and
 * reaches the live menu by `Instance`; a module goes through OpenModule. Both show the loading
 * panel, then use Invoke to call the loading method by name.
 */
#include "menus/WeaponTypeSelectionManger.h"

#include "ads/TQ_SplashScreenManager.h"
#include "core/PrefManager.h"
#include "engine/Describer.h"
#include "engine/World.h"

engine::Ref<WeaponTypeSelectionManger> WeaponTypeSelectionManger::Instance;
bool WeaponTypeSelectionManger::IsFirstTime = false;

namespace {
constexpr const char* kItemSelectionScene = "WeaponsSelection";
}  // namespace

void WeaponTypeSelectionManger::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("SelectionPanel", &WeaponTypeSelectionManger::SelectionPanel)
        .Field("LoadingPanel", &WeaponTypeSelectionManger::LoadingPanel);
    // Offers ActivePanel with the panel name alone; the second argument is fixed to false, so this
    // route switches panels without loading a scene.
    d.Operation<WeaponTypeSelectionManger>(
        "ActivePanel", [](WeaponTypeSelectionManger& self, const std::string& panel) {
            self.ActivePanel(panel, false);
        });
    // These strings must stay in step with the method names passed to Invoke below.
    d.Method("LoadSelectionScene", &WeaponTypeSelectionManger::LoadSelectionScene);
    d.Method("OpenModule", &WeaponTypeSelectionManger::OpenModule);
    d.Method("LoadModuleScene", &WeaponTypeSelectionManger::LoadModuleScene);
}

void WeaponTypeSelectionManger::Awake() {
    // Set on each wake, so the static SelectWeapon reaches the menu that woke last.
    Instance = this;
    // The start-up splash comes with this scene; coming back to the main menu later in the run
    // is no start-up, so it ends at once.
    if (IsFirstTime) {
        if (TQ_SplashScreenManager* splash = TQ_SplashScreenManager::_instance.Get()) {
            splash->EndTheSplash();
        }
    }
    ActivePanel("Loading", false);
}

void WeaponTypeSelectionManger::SelectWeapon(WeaponType SelectedWeapon) {
    // Stored before the menu is looked up, so the choice is kept even when no menu is alive.
    PrefManager::SetSelectedWeapon(SelectedWeapon);
    if (WeaponTypeSelectionManger* manager = Instance.Get()) {
        manager->ActivePanel("Loading", true);
    }
}

void WeaponTypeSelectionManger::ActivePanel(const std::string& Panelname, bool LoadNewScene) {
    // Each panel is compared with the name on its own, so at most one is shown, and an unset panel
    // is skipped.
    if (SelectionPanel) {
        SelectionPanel->SetActive(Panelname == "Selection");
    }
    if (LoadingPanel) {
        LoadingPanel->SetActive(Panelname == "Loading");
    }
    if (LoadNewScene) {
        Invoke("LoadSelectionScene", kSceneLoadsAfter);
    }
}

void WeaponTypeSelectionManger::LoadSelectionScene() {
    world().LoadScene(kItemSelectionScene);
}

void WeaponTypeSelectionManger::OpenModule(const std::string& sceneName) {
    // Kept in a member because Invoke is given only a method name and a delay. Another call during
    // the wait replaces the name that LoadModuleScene will read.
    _moduleScene = sceneName;
    ActivePanel("Loading", false);
    Invoke("LoadModuleScene", kSceneLoadsAfter);
}

void WeaponTypeSelectionManger::LoadModuleScene() {
    world().LoadScene(_moduleScene);
}
