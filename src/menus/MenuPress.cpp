/*
 * Gives the menu buttons a shared press. PlayAnimation and StopAnimation switch the button's
 * animator, if it has one, and PressCard puts the splash check, the toast, the delayed call and
 * the ad request in one order for the kind and module cards.
 */
#include "menus/MenuPress.h"

#include "ads/TQ_AdsManager.h"
#include "ads/TQ_SplashScreenManager.h"
#include "core/Prefs.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "menus/MenuToast.h"
#include "menus/WeaponTypeSelectionManger.h"

namespace {
constexpr float kPressGrowth = 1.08f;
constexpr float kPressTime = 0.08f;
}  // namespace

namespace MenuPress {

void PlayAnimation(engine::GameObject& button) {
    if (auto* animator = button.GetComponent<engine::Animator>()) {
        animator->enabled(true);
    }
    // From its own size, whatever a press before it left: a quick tap twice never grows it.
    Prefs::PopUp(&button.transform(), kPressGrowth, kPressTime, 0, false, false);
}

void StopAnimation(engine::GameObject& button) {
    if (auto* animator = button.GetComponent<engine::Animator>()) {
        animator->enabled(false);
    }
}

bool SplashShowing() {
    return static_cast<bool>(TQ_SplashScreenManager::_instance);
}

void PressCard(engine::Component& card, bool available, const std::string& title,
               const std::string& adPlacement, const std::string& then) {
    // Checked before availability, so a covered card does not even show a toast.
    if (SplashShowing()) {
        return;
    }
    if (!available) {
        MenuToast::Show(card.world(), MenuToast::ComingSoon(title));
        return;
    }
    PlayAnimation(card.gameObject());
    // The card's operation is called by name, so it must match a method the card registers in its
    // Describe, such as "AddDelay".
    card.Invoke(then, WeaponTypeSelectionManger::kLoadingShowsAfter);
    TQ_AdsManager::PlayInterstitialAd(adPlacement + "_Mode_Selected");
}

}  // namespace MenuPress
