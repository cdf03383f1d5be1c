/*
 * Switches the bomb module's panels by name, fades the play controls in and out of use, and passes
 * the bomb buttons' presses on. Start publishes the instance through a static reference, opens the
 * main menu and books the banner. ActivePanel sets the panels from one string, so a change of
 * screen is a single call. Leaving and reloading go to the shared bomb_buttons functions; this
 * class adds its own reload buttons and their delayed unlock. Delayed calls go through Invoke,
 * which takes a method's name as text.
 */
#include "bombs/BS_UIManager.h"

#include "ads/TQ_AdsManager.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BombButtons.h"
#include "engine/CanvasGroup.h"
#include "engine/Describer.h"
#include "engine/Tweens.h"
#include "engine/World.h"

// Empty until Start runs, so callers test it first; the Start of a later instance takes the place
// over.
engine::Ref<BS_UIManager> BS_UIManager::Inst;

namespace {

constexpr float kBannerDelay = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr float kReloadEnableDelay = 2;

// A panel left unset is skipped, so a scene may do without some of them.
void ShowOnly(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) {
        panel->SetActive(shown);
    }
}

}  // namespace

void BS_UIManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("mainMenuPanel", &BS_UIManager::mainMenuPanel)
        .Field("bombSelectionPanel", &BS_UIManager::bombSelectionPanel)
        .Field("timeBombSelectionPanel", &BS_UIManager::timeBombSelectionPanel)
        .Field("gamePlayBomb", &BS_UIManager::gamePlayBomb)
        .Field("gamePlayTimeBomb", &BS_UIManager::gamePlayTimeBomb)
        .Field("loadingPanel", &BS_UIManager::loadingPanel)
        .Field("reloadBomb", &BS_UIManager::reloadBomb)
        .Field("reloadTimeBomb", &BS_UIManager::reloadTimeBomb)
        .Field("gamePlayCanvas", &BS_UIManager::gamePlayCanvas);
    d.Method("ActivePanel", &BS_UIManager::ActivePanel);
    // ShowBanner and the two reload enablers are also called by name through Invoke below;
    // renaming one means changing its string too.
    d.Method("ShowBanner", &BS_UIManager::ShowBanner);
    d.Method("DisableGamePlayCanvas", &BS_UIManager::DisableGamePlayCanvas);
    d.Method("EnableGamePlayCanvas", &BS_UIManager::EnableGamePlayCanvas);
    d.Method("IfExistingTimeBomb", &BS_UIManager::IfExistingTimeBomb);
    d.Method("IfExistingBomb", &BS_UIManager::IfExistingBomb);
    d.Method("ReloadTimeBomb", &BS_UIManager::ReloadTimeBomb);
    d.Method("ReloadBomb", &BS_UIManager::ReloadBomb);
    d.Method("ReloadTimeBombEnable", &BS_UIManager::ReloadTimeBombEnable);
    d.Method("ReloadBombEnable", &BS_UIManager::ReloadBombEnable);
    d.Method("InvokeReloadTimeBombEnable", &BS_UIManager::InvokeReloadTimeBombEnable);
    d.Method("InvokeReloadBombEnable", &BS_UIManager::InvokeReloadBombEnable);
}

void BS_UIManager::Start() {
    Inst = this;
    ActivePanel("MainMenu");
    Invoke("ShowBanner", kBannerDelay);
}

// No record of the previous screen is kept: each panel is set afresh from the name.
// "Bomb_GamePlay" turns on gamePlayBomb and the loading panel and turns the other four off; a name
// that matches nothing turns all six off.
void BS_UIManager::ActivePanel(const std::string& pName) {
    ShowOnly(mainMenuPanel, pName == "MainMenu");
    ShowOnly(bombSelectionPanel, pName == "Bomb_Selection");
    ShowOnly(timeBombSelectionPanel, pName == "TimeBomb_Selection");
    ShowOnly(gamePlayBomb, pName == "Bomb_GamePlay");
    ShowOnly(gamePlayTimeBomb, pName == "TimeBomb_GamePlay");
    ShowOnly(loadingPanel,
             pName == "MainMenu" || pName == "Bomb_GamePlay" || pName == "TimeBomb_GamePlay");
    // A move through the loading panel is quiet; the others click.
    const bool loading = loadingPanel && loadingPanel->activeSelf();
    // This rests on the state set just above, so "Bomb_Selection" clicks and "MainMenu" does not.
    // Without a loading panel no move counts as quiet.
    if (!loading && BS_SoundManager::Inst && BS_SoundManager::Inst->btnClick) {
        BS_SoundManager::Inst->btnClick->Play();
    }
}

void BS_UIManager::ShowBanner() {
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
}

void BS_UIManager::DisableGamePlayCanvas() {
    auto* group = gamePlayCanvas ? gamePlayCanvas->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        return;
    }
    // Input goes off before the fade begins, so a control that is still half visible can't be
    // pressed. Without a tween system the controls are locked all the same, but stay visible.
    group->interactable = false;
    group->blocksRaycasts = false;
    // One fade at a time may drive the alpha. A second call drops the first and goes on from the
    // alpha it had reached.
    _canvasFade.Kill();
    if (auto* tweens = world().System<engine::Tweens>()) {
        // The callbacks keep this reference and test it at each step, since the group may be gone
        // before the half second is over.
        engine::Ref<engine::CanvasGroup> target = group;
        _canvasFade = tweens->To(
            gamePlayCanvas, [target] { return target ? target->alpha() : 0.0f; },
            [target](float a) {
                if (target) {
                    target->alpha(a);
                }
            },
            0.0f, kFadeSeconds);
    }
}

void BS_UIManager::EnableGamePlayCanvas() {
    auto* group = gamePlayCanvas ? gamePlayCanvas->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        return;
    }
    // A fade still under way would take the controls away again.
    _canvasFade.Kill();
    group->interactable = true;
    group->blocksRaycasts = true;
    // Set directly, with no fade in, because the killed fade may have stopped at any alpha from 1
    // down to 0.
    group->alpha(1);
}

void BS_UIManager::IfExistingTimeBomb() {
    bomb_buttons::LeaveTimeBomb();
}

void BS_UIManager::IfExistingBomb() {
    bomb_buttons::LeaveGrenade();
}

void BS_UIManager::ReloadTimeBomb() {
    bomb_buttons::ReloadTimeBomb(reloadTimeBomb);
}

void BS_UIManager::ReloadBomb() {
    bomb_buttons::ReloadGrenade(reloadBomb);
}

// Undoes the lock that ReloadTimeBomb put on the button, but not the hiding.
void BS_UIManager::ReloadTimeBombEnable() {
    bomb_buttons::SetInteractable(reloadTimeBomb, true);
}

void BS_UIManager::ReloadBombEnable() {
    bomb_buttons::SetInteractable(reloadBomb, true);
}

void BS_UIManager::InvokeReloadTimeBombEnable() {
    Invoke("ReloadTimeBombEnable", kReloadEnableDelay);
}

void BS_UIManager::InvokeReloadBombEnable() {
    Invoke("ReloadBombEnable", kReloadEnableDelay);
}
