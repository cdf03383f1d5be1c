#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/FieldCodec.h"

/// One item as the menus show it: a template of the gameplay controller's catalogue, its name
/// and its own picture.
struct CatalogueEntry {
    std::shared_ptr<const engine::Prefab> prefab;
    /// The name of the item's object ("Pistol", "Jedi Blue").
    std::string title;
    /// The first picture the item shows at rest (a gun's body, a saber's hilt); none when it
    /// shows none.
    std::shared_ptr<const engine::Sprite> picture;
    /// The catalogue flag the item carries: usable without unlocking.
    bool unlockByDefault = false;
};

/// The items of every kind, read from the gameplay scene's controller: the same prefab lists
/// the gameplay scene spawns from, so a kind's items show up in the menus as soon as they are
/// listed there, and a kind with none is not in the game yet.
///
/// Entry i of a kind is the template the controller finds for (kind, i): the last one in the
/// kind's list whose item names that kind and index. The entries stop at the first index the
/// controller would find nothing for, so every button the menus make reaches an item.
///
/// In content, a field of this type is the path of the gameplay scene file:
///   "catalogue": "scenes/Gameplay.json"
class ItemCatalogue {
public:
    /// The controller's list of a kind's templates, as the gameplay scene names it.
    static const char* ControllerList(WeaponType kind);

    /// Reads the controller of a scene file (a JSON document of that form); `prefab` gives the
    /// prefab at a content path and throws engine::FieldError when there is none.
    using PrefabLoader =
        std::function<std::shared_ptr<const engine::Prefab>(const std::string& path)>;
    static ItemCatalogue Read(std::string scene, const nlohmann::json& document,
                              const PrefabLoader& prefab);

    const std::string& scene() const { return scene_; }
    /// The entries of a kind by item index; none for a number that is no kind.
    const std::vector<CatalogueEntry>& Items(WeaponType kind) const;
    bool HasItems(WeaponType kind) const { return !Items(kind).empty(); }

private:
    /// The controller's fields in a scene file (none when it has no controller); throws
    /// engine::FieldError for a file that is no scene.
    static const nlohmann::json& ControllerFields(const nlohmann::json& document);
    /// Orders one kind's templates by the index their items name.
    static std::vector<CatalogueEntry> EntriesOf(
        WeaponType kind, const std::vector<std::shared_ptr<const engine::Prefab>>& templates);

    std::string scene_;
    std::array<std::vector<CatalogueEntry>, kWeaponTypeCount> kinds_;
};

namespace engine {

template <>
struct FieldCodec<ItemCatalogue> : PlainCopy<ItemCatalogue> {
    static void Read(const nlohmann::json& j, ItemCatalogue& v, FieldContext& c);
    static void Write(const ItemCatalogue& v, nlohmann::json& out);
};

}  // namespace engine
