#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"
#include "engine/AssetLibrary.h"

namespace engine {

class World;
class GameObject;
class Transform;
class Component;

/// Builds scenes and prefabs from the JSON files of the content folder.
///
/// A scene file is {"objects": [object, ...]}; a prefab file is {"root": object}. An object is
/// {"name": text, "tag"?: text, "active"?: bool, "position"?: [x, y(, z)], "rotation"?: degrees,
///  "scale"?: number or [x, y(, z)], "components"?: [component], "children"?: [object]}, and a
/// component is {"type": registered name, "enabled"?: bool, "fields"?: {name: value}}. Object
/// references in fields are paths of names inside the same file ("Canvas/Panel"; in a prefab,
/// relative to its root, "." being the root itself); assets are content paths.
///
/// A file is taken whole or not at all: any malformed or incomplete part, unknown key, type or
/// field, wrong value, missing object or asset throws ContentError with the file, the JSON path
/// and the reason, and nothing of the file is left in the world.
class ContentLoader {
public:
    ContentLoader(World& world, AssetLibrary& assets);

    /// Creates the scene file's objects in the world and wakes them.
    void BuildScene(const std::string& contentPath);
    /// Reads and checks a scene file completely, then throws it away.
    void CheckScene(const std::string& contentPath);
    /// The prefab at a content path, read once and kept as a template.
    std::shared_ptr<const Prefab> LoadPrefab(const std::string& contentPath);

    AssetLibrary& assets() { return assets_; }

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string jsonPath;
    };
    class FileContext;

    std::vector<GameObject*> BuildSceneTemplates(const std::string& contentPath);
    std::vector<GameObject*> BuildTemplates(const std::string& file, const nlohmann::json& document,
                                            bool isPrefab);
    GameObject& BuildObject(const std::string& file, const nlohmann::json& node,
                            const std::string& jsonPath, Transform* parent, int depth,
                            std::vector<PendingFields>& pending);
    void ReadFields(const std::string& file, FileContext& context,
                    const std::vector<PendingFields>& pending);

    World& world_;
    AssetLibrary& assets_;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
    std::set<std::string> loading_;  // prefabs being read, to catch one that contains itself
    std::vector<GameObject*>* roots_ = nullptr;  // roots of the file being built
};

}  // namespace engine
