/*
 * Runs one button of the background chooser, from its first look to the choice being stored. Start
 * settles the index and the unlocked flag, which the later methods rely on. A press on an unlocked
 * button stores the index and applies it, while a press on a locked one offers a rewarded ad whose
 * callback unlocks and selects the background. Choices and unlocks live in Prefs, and the screen
 * is reached only through GameplayLink.
 */
#include "menus/BGSelectionButtonHandler.h"

#include "ads/Debugger.h"
#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "menus/PanelManager.h"
#include "menus/RewardedUnlock.h"

namespace {
constexpr engine::Color kChosen{0, 1, 0, 1};
constexpr engine::Color kNotChosen{1, 1, 1, 1};
}  // namespace

void BGSelectionButtonHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("mainBGImage", &BGSelectionButtonHandler::mainBGImage)
        .Field("outLineImage", &BGSelectionButtonHandler::outLineImage)
        .Field("adIndicationObject", &BGSelectionButtonHandler::adIndicationObject)
        .Field("isUnlocked", &BGSelectionButtonHandler::isUnlocked);
    d.Method("CheckOutlineColor", &BGSelectionButtonHandler::CheckOutlineColor);
    d.Method("CheckUnlocking", &BGSelectionButtonHandler::CheckUnlocking);
    d.Method("OnClick", &BGSelectionButtonHandler::OnClick);
    d.Method("RewardCallback", &BGSelectionButtonHandler::RewardCallback);
}

void BGSelectionButtonHandler::Start() {
    _id = transform().GetSiblingIndex();
    // A button beyond the list of backgrounds has nothing to show and stays locked.
    const std::optional<BackgroundChoice> background = GameplayLink::Get().Background(_id);
    if (background && mainBGImage) {
        mainBGImage->sprite = background->sprite;
    }
    // Either source is enough. A background unlocked by default is not written to Prefs here.
    isUnlocked = Prefs::IsBGUnlocked(_id) || (background && background->unlockedByDefault);
    CheckUnlocking();
    CheckOutlineColor();
}

void BGSelectionButtonHandler::CheckOutlineColor() {
    if (outLineImage) {
        outLineImage->color = Prefs::CurrentBGIndex() == _id ? kChosen : kNotChosen;
    }
}

void BGSelectionButtonHandler::CheckUnlocking() {
    if (adIndicationObject) {
        adIndicationObject->SetActive(!isUnlocked);
    }
}

void BGSelectionButtonHandler::OnClick() {
    if (isUnlocked) {
        // Stored before the link is called, because ApplyChosenBG takes no index.
        Prefs::CurrentBGIndex(_id);
        GameplayLink::Get().ApplyChosenBG();
        CheckOutlineColor();
        return;
    }
    Ombrix::Debugger::LogInfo("After Showing Rewarded AD");
    engine::Ref<BGSelectionButtonHandler> self(this);
    // Copied because _id can no longer be read through self once the component is gone.
    const int id = _id;
    RewardedUnlock::Offer(world(), "UnlockLightSaberBG", [self, id] {
        // The background is kept, and chosen, even when its panel has gone meanwhile.
        if (self) {
            self->RewardCallback(true);
        } else {
            Prefs::UnlockBG(id);
            Prefs::CurrentBGIndex(id);
        }
    });
}

void BGSelectionButtonHandler::RewardCallback(bool earned) {
    if (!earned) {
        return;
    }
    // Must come before the IsBGUnlocked read below, which takes the flag back from the store.
    Prefs::UnlockBG(_id);
    isUnlocked = Prefs::IsBGUnlocked(_id);
    CheckUnlocking();
    Prefs::CurrentBGIndex(_id);
    GameplayLink::Get().ApplyCurrentBG();
}
