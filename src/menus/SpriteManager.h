#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "menus/ItemCatalogue.h"
#include "menus/ModeSelecionSprites.h"
#include "menus/SelectionPanl.h"

/// The menus' artwork and titles by kind and item index, kept for the whole run: the first
/// table met becomes the one, later copies remove themselves.
///
/// Besides the designer's tables it holds the catalogue of items read from the gameplay
/// scene's controller. What the menus show comes from the tables where they have an entry and
/// otherwise from the items' own art and names, so items added to the gameplay scene's
/// catalogue show up in the menus without further work.
class SpriteManager : public engine::Component {
    ENGINE_COMPONENT(SpriteManager)
public:
    static engine::Ref<SpriteManager> _instance;

    ModeSelecionSprites modeSelecionSprites;
    std::vector<SelectionPanl> SelectionPanels;
    ItemCatalogue catalogue;

    static void Describe(engine::Describer& d);
    void Awake() override;

    // The tables as designers fill them; none or "" where they have no entry.
    static std::shared_ptr<const engine::Sprite> GetModeSelectionButttonSprite(
        WeaponType weaponType);
    static std::shared_ptr<const engine::Sprite> GetTittleSprite(WeaponType weaponType);
    static std::shared_ptr<const engine::Sprite> GetSpriteForSelectionBtn(WeaponType weaponType,
                                                                          int Index);
    static std::string GetTiileNameForSelectionBtn(WeaponType weaponType, int Index);

    // What the menus show.

    /// The live table's catalogue; an empty one (every kind still to come) without a table.
    static const ItemCatalogue& Catalogue();
    /// The kind button's picture: the table's, else the kind's first item's own.
    static std::shared_ptr<const engine::Sprite> KindPicture(WeaponType weaponType);
    /// An item button's picture: the table's, else the item's own.
    static std::shared_ptr<const engine::Sprite> ItemPicture(WeaponType weaponType, int Index);
    /// An item button's title: the table's, else the item's name.
    static std::string ItemTitle(WeaponType weaponType, int Index);

private:
    static const SelectionPanl* PanelOf(WeaponType weaponType);
    static const CatalogueEntry* EntryOf(WeaponType weaponType, int Index);
};
