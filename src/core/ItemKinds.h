#pragma once

#include <array>

#include "core/WeaponType.h"

/// The families the fourteen kinds fall into; a family decides what runs the item out and how
/// it comes back.
enum class ItemFamily {
    Firearm,   // fires rounds from a magazine
    Electric,  // runs down a battery and is recharged
    Bomb,
    Smoking,
};

/// The gameplay screen's groups of backgrounds; one is shown for the kind in hand.
enum class BackgroundGroup {
    Guns,      // "HandGun"
    Sabers,    // "LightSAber"
    Electric,  // "Taser"
    Bombs,     // "Bombbgimages"
    Smoking,   // "SmokeBg"
};

/// The gameplay screen's group of controls the kind brings up, besides what every kind shows.
enum class ItemPanels {
    None,
    LightGun,  // "lightGunUIObjs": fire modes and the magazine's count
    LightSaber,
    Taser,
    Trimmer,
};

/// What the reload panel says when the kind has run out; `Keep` leaves its last words.
enum class ReloadWords {
    Keep,
    Reload,
    Recharge,
};

/// One kind of item: everything the catalogue, the controller, the gameplay screen and the
/// modules' buttons tell apart by kind. The one place where a kind is written down.
struct ItemKind {
    WeaponType kind;
    /// The enumerator's name, letter for letter: written into stored keys and placements.
    const char* name;
    ItemFamily family;
    BackgroundGroup backgrounds;
    ItemPanels panels;
    ReloadWords reloadWords;
    /// The controller's designer field that lists the kind's item templates.
    const char* catalogueList;
};

/// Every kind, in enumerator order: `kItemKinds[number].kind` is the kind of that number.
inline constexpr std::array<ItemKind, kWeaponTypeCount> kItemKinds = {{
    {WeaponType::Artillery, "Artillery", ItemFamily::Firearm, BackgroundGroup::Guns,
     ItemPanels::LightGun, ReloadWords::Keep, "ArtilleryHandler"},
    {WeaponType::Ciggrates, "Ciggrates", ItemFamily::Smoking, BackgroundGroup::Smoking,
     ItemPanels::None, ReloadWords::Keep, "cigarettes"},
    {WeaponType::Garnade, "Garnade", ItemFamily::Bomb, BackgroundGroup::Bombs, ItemPanels::None,
     ReloadWords::Keep, "bombs"},
    {WeaponType::HandGun, "HandGun", ItemFamily::Firearm, BackgroundGroup::Guns,
     ItemPanels::LightGun, ReloadWords::Reload, "HandGunHandler"},
    {WeaponType::Lighters, "Lighters", ItemFamily::Smoking, BackgroundGroup::Smoking,
     ItemPanels::None, ReloadWords::Keep, "lighters"},
    {WeaponType::LightSaber, "LightSaber", ItemFamily::Electric, BackgroundGroup::Sabers,
     ItemPanels::LightSaber, ReloadWords::Recharge, "LightSaberHandler"},
    {WeaponType::Pipes, "Pipes", ItemFamily::Smoking, BackgroundGroup::Smoking, ItemPanels::None,
     ReloadWords::Keep, "pipes"},
    {WeaponType::Rifles, "Rifles", ItemFamily::Firearm, BackgroundGroup::Guns, ItemPanels::LightGun,
     ReloadWords::Reload, "RiflesHandler"},
    {WeaponType::SciGun, "SciGun", ItemFamily::Firearm, BackgroundGroup::Sabers,
     ItemPanels::LightGun, ReloadWords::Reload, "ScifiGunHandler"},
    {WeaponType::Sniper, "Sniper", ItemFamily::Firearm, BackgroundGroup::Guns, ItemPanels::LightGun,
     ReloadWords::Reload, "SniperHandler"},
    {WeaponType::Taser, "Taser", ItemFamily::Electric, BackgroundGroup::Electric, ItemPanels::Taser,
     ReloadWords::Recharge, "TaserHandlers"},
    {WeaponType::TimeBomb, "TimeBomb", ItemFamily::Bomb, BackgroundGroup::Bombs, ItemPanels::None,
     ReloadWords::Keep, "timeBombs"},
    {WeaponType::Trimmer, "Trimmer", ItemFamily::Electric, BackgroundGroup::Electric,
     ItemPanels::Trimmer, ReloadWords::Recharge, "TrimmerHandlers"},
    {WeaponType::Vapes, "Vapes", ItemFamily::Smoking, BackgroundGroup::Smoking, ItemPanels::None,
     ReloadWords::Keep, "vapes"},
}};

/// The row of a kind; nullptr for a number that is no kind.
constexpr const ItemKind* FindItemKind(WeaponType kind) {
    const auto number = static_cast<int>(kind);
    return number >= 0 && number < kWeaponTypeCount ? &kItemKinds[static_cast<std::size_t>(number)]
                                                    : nullptr;
}

namespace item_kinds_detail {
constexpr bool InEnumeratorOrder() {
    for (int i = 0; i < kWeaponTypeCount; ++i) {
        if (static_cast<int>(kItemKinds[static_cast<std::size_t>(i)].kind) != i) {
            return false;
        }
    }
    return true;
}
}  // namespace item_kinds_detail
static_assert(item_kinds_detail::InEnumeratorOrder(), "kItemKinds is indexed by the kind");
