#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

/// The bomb module's screens, one at a time: the main menu, the grenade and time-bomb lists,
/// the two play panels and the loading panel that every move to the main menu or to a play
/// panel passes through. Also the module's bomb buttons: leave, reload, and the reload button
/// that becomes pressable two seconds after a blast.
class BS_UIManager : public engine::Component {
    ENGINE_COMPONENT(BS_UIManager)
public:
    static engine::Ref<BS_UIManager> Inst;

    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> bombSelectionPanel;
    engine::Ref<engine::GameObject> timeBombSelectionPanel;
    engine::Ref<engine::GameObject> gamePlayBomb;
    engine::Ref<engine::GameObject> gamePlayTimeBomb;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> reloadBomb;
    engine::Ref<engine::GameObject> reloadTimeBomb;
    /// Carries a canvas group: the play screen's controls.
    engine::Ref<engine::GameObject> gamePlayCanvas;

    static void Describe(engine::Describer& d);
    void Start() override;

    /// Shows the panel of that name ("MainMenu", "Bomb_Selection", "TimeBomb_Selection",
    /// "Bomb_GamePlay", "TimeBomb_GamePlay") and hides the others.
    void ActivePanel(const std::string& pName);
    void ShowBanner();
    /// The controls stop taking input and fade out over half a second.
    void DisableGamePlayCanvas();
    /// They take input again and show at once.
    void EnableGamePlayCanvas();
    void IfExistingTimeBomb();
    void IfExistingBomb();
    void ReloadTimeBomb();
    void ReloadBomb();
    void ReloadTimeBombEnable();
    void ReloadBombEnable();
    void InvokeReloadTimeBombEnable();
    void InvokeReloadBombEnable();

private:
    engine::Tween _canvasFade;
};
