/*
 * Ties a kind button to the item catalogue and the shared card press. Start fills in the title,
 * picture and mark; OnClick hands the decision to MenuPress::PressCard, which later calls AddDelay
 * by name if the kind has items, and AddDelay passes the kind to WeaponTypeSelectionManger.
 */
#include "menus/ModeSelectionButton.h"

#include "engine/Describer.h"
#include "engine/World.h"
#include "menus/MenuPress.h"
#include "menus/SpriteManager.h"
#include "menus/WeaponTypeSelectionManger.h"

void ModeSelectionButton::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("MyWeaponType", &ModeSelectionButton::MyWeaponType)
        .Field("ButtonTittle", &ModeSelectionButton::ButtonTittle)
        .Field("TittleName", &ModeSelectionButton::TittleName)
        .Field("adPlacement", &ModeSelectionButton::adPlacement)
        .Field("picture", &ModeSelectionButton::picture)
        .Field("comingSoon", &ModeSelectionButton::comingSoon);
    d.Method("OnClick", &ModeSelectionButton::OnClick);
    d.Method("AddDelay", &ModeSelectionButton::AddDelay);
}

void ModeSelectionButton::OnEnable() {
    MenuPress::StopAnimation(gameObject());
}

void ModeSelectionButton::Start() {
    if (ButtonTittle) {
        ButtonTittle->text = TittleName;
    }
    // A kind not in the game yet keeps the picture the scene gives it.
    if (auto kindPicture = SpriteManager::KindPicture(MyWeaponType); kindPicture && picture) {
        picture->sprite = kindPicture;
    }
    // Set once here, while OnClick asks Available() again, so the press follows the catalogue as
    // it is then.
    if (comingSoon) {
        comingSoon->SetActive(!Available());
    }
}

bool ModeSelectionButton::Available() const {
    return SpriteManager::Catalogue().HasItems(MyWeaponType);
}

void ModeSelectionButton::OnClick() {
    MenuPress::PressCard(*this, Available(), TittleName, adPlacement, "AddDelay");
}

// Reached through the "AddDelay" name given in OnClick; renaming it means changing that text and
// Describe too.
void ModeSelectionButton::AddDelay() {
    WeaponTypeSelectionManger::SelectWeapon(MyWeaponType);
}
