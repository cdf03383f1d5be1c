/*
 * Answers lookups of menu pictures and titles through static methods that share one table,
 * `_instance`, which Awake sets and keeps across scene loads. Designer lookups go through At,
 * which turns an index outside a list into null. KindPicture, ItemPicture and ItemTitle try the
 * designer's entry first and then the catalogue's. Before a table has woken, the lookups find no
 * designer entry and read an empty catalogue.
 */
#include "menus/SpriteManager.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"

engine::Ref<SpriteManager> SpriteManager::_instance;

namespace {

// Gives null for an index outside the list: with three entries, 2 gives the last one, while 3 and
// -1 give null. The pointer leads into the list itself, so it must not be kept across a change to
// the list.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

void SpriteManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("modeSelecionSprites", &SpriteManager::modeSelecionSprites)
        .Field("SelectionPanels", &SpriteManager::SelectionPanels)
        .Field("catalogue", &SpriteManager::catalogue);
}

void SpriteManager::Awake() {
    // A later copy leaves before touching `_instance`, so the first table stays in use.
    if (_instance && _instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(gameObject());
}

const SelectionPanl* SpriteManager::PanelOf(WeaponType weaponType) {
    const SpriteManager* table = _instance.Get();
    // The kind's enum value is the index, so SelectionPanels must be filled in the enum's order.
    return table ? At(table->SelectionPanels, static_cast<int>(weaponType)) : nullptr;
}

const CatalogueEntry* SpriteManager::EntryOf(WeaponType weaponType, int Index) {
    return At(Catalogue().Items(weaponType), Index);
}

std::shared_ptr<const engine::Sprite> SpriteManager::GetModeSelectionButttonSprite(
    WeaponType weaponType) {
    const SpriteManager* table = _instance.Get();
    const auto* sprite =
        table ? At(table->modeSelecionSprites.ButtonSprites, static_cast<int>(weaponType))
              : nullptr;
    // `sprite` points at the stored shared pointer: null means no entry, but an entry may itself
    // hold no picture. Callers get null in both cases.
    return sprite ? *sprite : nullptr;
}

std::shared_ptr<const engine::Sprite> SpriteManager::GetTittleSprite(WeaponType weaponType) {
    const SelectionPanl* panel = PanelOf(weaponType);
    return panel ? panel->tittleSprite : nullptr;
}

std::shared_ptr<const engine::Sprite> SpriteManager::GetSpriteForSelectionBtn(WeaponType weaponType,
                                                                              int Index) {
    const SelectionPanl* panel = PanelOf(weaponType);
    const auto* sprite = panel ? At(panel->ButtonSprites, Index) : nullptr;
    return sprite ? *sprite : nullptr;
}

std::string SpriteManager::GetTiileNameForSelectionBtn(WeaponType weaponType, int Index) {
    const SelectionPanl* panel = PanelOf(weaponType);
    const std::string* title = panel ? At(panel->SelectionButtonTittles, Index) : nullptr;
    return title ? *title : std::string();
}

const ItemCatalogue& SpriteManager::Catalogue() {
    // Static, so the reference returned without a table stays valid after the call.
    static const ItemCatalogue kNothingYet;
    const SpriteManager* table = _instance.Get();
    return table ? table->catalogue : kNothingYet;
}

std::shared_ptr<const engine::Sprite> SpriteManager::KindPicture(WeaponType weaponType) {
    // A designer entry without a picture counts as missing too, and the first item's picture is
    // used.
    if (auto designed = GetModeSelectionButttonSprite(weaponType)) {
        return designed;
    }
    const CatalogueEntry* first = EntryOf(weaponType, 0);
    return first ? first->picture : nullptr;
}

std::shared_ptr<const engine::Sprite> SpriteManager::ItemPicture(WeaponType weaponType, int Index) {
    if (auto designed = GetSpriteForSelectionBtn(weaponType, Index)) {
        return designed;
    }
    const CatalogueEntry* entry = EntryOf(weaponType, Index);
    return entry ? entry->picture : nullptr;
}

std::string SpriteManager::ItemTitle(WeaponType weaponType, int Index) {
    // An empty designer title is treated like no title, so a blank entry in the list lets the
    // catalogue's name through.
    if (std::string designed = GetTiileNameForSelectionBtn(weaponType, Index); !designed.empty()) {
        return designed;
    }
    const CatalogueEntry* entry = EntryOf(weaponType, Index);
    return entry ? entry->title : std::string();
}
