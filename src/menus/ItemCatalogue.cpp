/*
 * Builds the list of items for each weapon kind from the gameplay scene's JSON, without running
 * that scene. Read finds the controller's fields in the document, loads the prefabs named in each
 * kind's list, and hands them to EntriesOf, which orders them by the index on their root
 * components. Each entry keeps the prefab, its name, a picture and whether it starts unlocked.
 * Errors in a list are reported with the scene path and a JSON pointer to the spot. The FieldCodec
 * at the end lets a field hold a catalogue while storing only the scene's path.
 */
#include "menus/ItemCatalogue.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ItemKinds.h"
#include "engine/ContentError.h"
#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace {

// Items returns a reference, so an invalid kind needs a lasting empty list to refer to.
const std::vector<CatalogueEntry> kNoEntries;

/// The names an item class gives its (kind, index) pair.
constexpr std::pair<const char*, const char*> kIdentityFields[] = {
    {"gunType", "gunID"},
    {"WeaponType", "TaserId"},
    {"itemType", "itemIndex"},
};

struct Identity {
    WeaponType kind;
    int index;
};

/// The pair an item's component holds, read through its type's listing; none for a prefab
/// whose root carries no item.
std::optional<Identity> IdentityOf(const engine::GameObject& root) {
    // The first component that yields a usable pair wins. One whose fields exist but do not parse
    // is passed over and the search goes on.
    for (const auto& component : root.Components()) {
        const engine::ComponentDescriptor& type = component->Descriptor();
        for (const auto& [kindName, indexName] : kIdentityFields) {
            const auto* kind = type.FindField(kindName);
            const auto* index = type.FindField(indexName);
            if (!kind || !index) {
                continue;
            }
            // Going through JSON lets this code read the pair without knowing the item's class.
            // The kind must come out as a known name and the index as an integer.
            const nlohmann::json k = kind->Write(*component);
            const nlohmann::json i = index->Write(*component);
            const auto parsed = k.is_string() ? WeaponTypeFromName(k.get<std::string>())
                                              : std::optional<WeaponType>{};
            if (parsed && i.is_number_integer()) {
                return Identity{*parsed, i.get<int>()};
            }
        }
    }
    return std::nullopt;
}

// The first component that has the field decides, even if a later one has it too. A value that is
// not a boolean counts as locked, as does a missing field.
bool UnlockedByDefault(const engine::GameObject& root) {
    for (const auto& component : root.Components()) {
        if (const auto* flag = component->Descriptor().FindField("unlockByDefault")) {
            const nlohmann::json value = flag->Write(*component);
            return value.is_boolean() && value.get<bool>();
        }
    }
    return false;
}

/// The first picture drawn on an object switched on at rest, depth first.
std::shared_ptr<const engine::Sprite> PictureOf(const engine::GameObject& object) {
    // An inactive object hides its whole subtree, so its children are not searched either.
    if (!object.activeSelf()) {
        return nullptr;
    }
    for (const engine::SpriteRenderer* renderer : object.GetComponents<engine::SpriteRenderer>()) {
        // A renderer with no width or height shows nothing, so the search moves on to the next
        // candidate.
        const engine::Vector2 size = renderer->DrawSize();
        if (renderer->enabled() && renderer->sprite && size.x > 0 && size.y > 0) {
            return renderer->sprite;
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (auto picture = PictureOf(child->gameObject())) {
            return picture;
        }
    }
    return nullptr;
}

/// Finds the object carrying the controller, depth first through the scene's objects, no
/// deeper than a scene may nest (the scene's own check reports one that nests deeper).
const nlohmann::json* FindControllerFields(const nlohmann::json& objects, int depth = 0) {
    if (!objects.is_array() || depth > engine::limits::kDeepestNesting) {
        return nullptr;
    }
    for (const nlohmann::json& object : objects) {
        if (!object.is_object()) {
            continue;
        }
        // An object's own components are checked before its children, so an outer controller is
        // found before a nested one.
        if (auto components = object.find("components"); components != object.end()) {
            for (const nlohmann::json& component : *components) {
                const auto type = component.is_object() ? component.find("type") : component.end();
                if (type != component.end() && *type == "MS_GameManger") {
                    // Static because its address is returned. A controller without fields thus
                    // gives an empty object, while nullptr means that no controller was found.
                    static const nlohmann::json kNoFields = nlohmann::json::object();
                    auto fields = component.find("fields");
                    return fields == component.end() ? &kNoFields : &*fields;
                }
            }
        }
        if (auto children = object.find("children"); children != object.end()) {
            if (const nlohmann::json* found = FindControllerFields(*children, depth + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The JSON pointer of `target`, a node inside `root`; empty when it is not there.
bool PointerTo(const nlohmann::json& root, const nlohmann::json* target, std::string& pointer,
               int depth = 0) {
    // Compares addresses, not values, so an equal node elsewhere is not mistaken for the target.
    // The target must therefore be a node of this very document.
    if (&root == target) {
        return true;
    }
    // Each level of scene nesting takes two JSON levels, the "children" key and an array position.
    // An object nested n deep sits at depth 2n + 2 and its fields at 2n + 5, so the limit covers
    // whatever FindControllerFields can reach.
    if (depth > 2 * engine::limits::kDeepestNesting + 8) {
        return false;
    }
    const std::size_t length = pointer.size();
    if (root.is_object()) {
        for (const auto& [key, value] : root.items()) {
            pointer += "/" + key;
            if (PointerTo(value, target, pointer, depth + 1)) {
                return true;
            }
            // Cuts off the failed branch before trying the next key. On success nothing is cut,
            // leaving a path such as /objects/0/components/2/fields.
            pointer.resize(length);
        }
    } else if (root.is_array()) {
        for (std::size_t i = 0; i < root.size(); ++i) {
            pointer += "/" + std::to_string(i);
            if (PointerTo(root[i], target, pointer, depth + 1)) {
                return true;
            }
            pointer.resize(length);
        }
    }
    return false;
}

}  // namespace

const char* ItemCatalogue::ControllerList(WeaponType kind) {
    // A kind without a row gives an empty string instead of null, because Read builds a
    // std::string from the result.
    const ItemKind* row = FindItemKind(kind);
    return row != nullptr ? row->catalogueList : "";
}

ItemCatalogue ItemCatalogue::Read(std::string scene, const nlohmann::json& document,
                                  const PrefabLoader& prefab) {
    ItemCatalogue catalogue;
    catalogue.scene_ = std::move(scene);
    // Refers into the document or to a static empty object. With the empty one no list is found
    // below, so fail is never asked to locate a node outside the document.
    const nlohmann::json& fields = ControllerFields(document);
    // A mistake in the lists is the gameplay scene's, at its place there, whoever reads it.
    auto fail = [&](const std::string& list, std::optional<std::size_t> item,
                    const std::string& reason) {
        std::string pointer;
        PointerTo(document, &fields, pointer);
        pointer += "/" + list + (item ? "/" + std::to_string(*item) : std::string());
        // Always throws, so the code after each call to fail can rely on the checked type.
        throw engine::ContentError(catalogue.scene_, pointer, reason);
    };
    for (int number = 0; number < kWeaponTypeCount; ++number) {
        const auto kind = static_cast<WeaponType>(number);
        const std::string name = ControllerList(kind);
        const auto list = fields.find(name);
        if (list == fields.end()) {
            continue;  // a kind the game has no items of yet
        }
        if (!list->is_array()) {
            fail(name, std::nullopt, "expected a list of prefabs");
        }
        std::vector<std::shared_ptr<const engine::Prefab>> templates;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& path = (*list)[i];
            if (!path.is_string()) {
                fail(name, i, "expected the path of a prefab");
            }
            // Both error types from the loader are rethrown with their place in the scene. A bad
            // fourth path in a list is reported at that list's item 3.
            try {
                templates.push_back(prefab(path.get<std::string>()));
            } catch (const engine::FieldError& e) {
                fail(name, i, e.what());
            } catch (const std::invalid_argument& e) {
                fail(name, i, e.what());
            }
        }
        catalogue.kinds_[static_cast<std::size_t>(number)] = EntriesOf(kind, templates);
    }
    return catalogue;
}

const nlohmann::json& ItemCatalogue::ControllerFields(const nlohmann::json& document) {
    // A document without "objects" is an error, whereas one that merely lacks a controller yields
    // an empty catalogue.
    if (!document.is_object() || !document.contains("objects")) {
        throw engine::FieldError("not a scene file: it lists no \"objects\"");
    }
    // A gameplay scene without its controller has nothing to play: every kind is still to come.
    static const nlohmann::json kNoLists = nlohmann::json::object();
    const nlohmann::json* fields = FindControllerFields(document["objects"]);
    return fields ? *fields : kNoLists;
}

std::vector<CatalogueEntry> ItemCatalogue::EntriesOf(
    WeaponType kind, const std::vector<std::shared_ptr<const engine::Prefab>>& templates) {
    std::vector<CatalogueEntry> entries;
    // An entry's position equals its item index, so the list ends at the first index that no
    // template carries. Templates with indexes 0, 1 and 3 give two entries. The order of the
    // templates matters only between duplicates.
    for (int index = 0;; ++index) {
        // As the controller looks an item up: the last match wins.
        std::shared_ptr<const engine::Prefab> found;
        for (const auto& candidate : templates) {
            // A null template or one without a root is skipped, as is one whose root has no
            // identity.
            const engine::GameObject* root = candidate ? candidate->root() : nullptr;
            const std::optional<Identity> identity = root ? IdentityOf(*root) : std::nullopt;
            if (identity && identity->kind == kind && identity->index == index) {
                found = candidate;
            }
        }
        if (!found) {
            return entries;
        }
        const engine::GameObject& root = *found->root();
        entries.push_back({found, root.name(), PictureOf(root), UnlockedByDefault(root)});
    }
}

const std::vector<CatalogueEntry>& ItemCatalogue::Items(WeaponType kind) const {
    const int number = static_cast<int>(kind);
    // The number is checked before it is used as an array position. For a valid kind the reference
    // points into this catalogue and lives no longer than it does.
    return IsValidWeaponType(number) ? kinds_[static_cast<std::size_t>(number)] : kNoEntries;
}

namespace engine {

void FieldCodec<ItemCatalogue>::Read(const nlohmann::json& j, ItemCatalogue& v, FieldContext& c) {
    if (!j.is_string()) {
        throw FieldError("expected the path of the gameplay scene file");
    }
    const std::string scene = j.get<std::string>();
    const auto data =
        std::static_pointer_cast<const DataAsset>(c.ResolveAsset(scene, AssetKind::Data));
    // The assignment happens only after Read succeeds, so v keeps its earlier content if an error
    // is thrown. The lambda may hold c by reference because Read uses the loader only during the
    // call.
    v = ItemCatalogue::Read(scene, data->document(), [&c](const std::string& path) {
        return std::static_pointer_cast<const Prefab>(c.ResolveAsset(path, AssetKind::Prefab));
    });
}

void FieldCodec<ItemCatalogue>::Write(const ItemCatalogue& v, nlohmann::json& out) {
    // Only the path is written; the entries are rebuilt from the scene when it is read again.
    out = v.scene();
}

}  // namespace engine
