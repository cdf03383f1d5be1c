/*
 * Runs a menu loading screen as one timed step: OnEnable empties the bar and schedules
 * PlayLoadingBar, which reveals the next panel and rearranges the ads. The static
 * WeaponTypeSelectionManger::IsFirstTime carries over from one showing to the next and decides
 * whether ads appear during the wait.
 */
#include "menus/LoadingManager.h"

#include "ads/TQ_AdsManager.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "menus/SelectionHandler.h"
#include "menus/WeaponTypeSelectionManger.h"

void LoadingManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("Fillbar", &LoadingManager::Fillbar)
        .Field("Logo", &LoadingManager::Logo)
        .Field("InSelectionPanel", &LoadingManager::InSelectionPanel);
    d.Method("PlayLoadingBar", &LoadingManager::PlayLoadingBar);
    d.Method("ShowBannerOnDisable", &LoadingManager::ShowBannerOnDisable);
}

void LoadingManager::OnEnable() {
    if (Fillbar) {
        Fillbar->fillAmount(0);
    }
    // Scheduled before the early return below, so the first showing ends too. The string has to
    // match the name Describe lists the method under.
    Invoke("PlayLoadingBar", kShowsFor);
    // The flag reads the other way round from its name: PlayLoadingBar sets it to true when a
    // showing ends.
    if (!WeaponTypeSelectionManger::IsFirstTime) {
        return;  // the run's first loading screen: the logo stays and no ad is asked for
    }
    if (Logo) {
        Logo->SetActive(false);
    }
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::Top);
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
}

void LoadingManager::PlayLoadingBar() {
    WeaponTypeSelectionManger::IsFirstTime = true;
    if (InSelectionPanel) {
        if (SelectionHandler* selection = SelectionHandler::instance.Get()) {
            selection->ActivePanel();
        }
    } else if (WeaponTypeSelectionManger* menu = WeaponTypeSelectionManger::Instance.Get()) {
        menu->ActivePanel("Selection", false);
    }
    ShowBannerOnDisable();
}

// Called at the end of PlayLoadingBar, whether or not a panel was found to reveal, so the
// rectangle from the wait is taken down either way.
void LoadingManager::ShowBannerOnDisable() {
    world().log().Info("Disabled...");
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Top);
    TQ_AdsManager::HideMREC();
}
