/*
 * Turns JSON documents into object trees in two passes. BuildObject creates the objects and
 * attaches their components, setting the component fields aside; ReadFields then fills those
 * fields, once the objects they may name exist. BuildTemplates runs both passes and discards the
 * file's roots if either throws. Since a field can name a prefab, LoadPrefab may start another
 * BuildTemplates inside the first one's ReadFields. Scene templates end up adopted or discarded,
 * while finished prefabs stay cached in prefabs_.
 */
#include "engine/ContentLoader.h"

#include <stdexcept>

#include "engine/ContentError.h"
#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/World.h"

namespace engine {

namespace {

std::string Pointer(const std::string& base, const std::string& key) {
    return base + "/" + key;
}

std::string Pointer(const std::string& base, std::size_t index) {
    return base + "/" + std::to_string(index);
}

void RequireObject(const std::string& file, const nlohmann::json& j, const std::string& path,
                   const std::string& what) {
    if (!j.is_object()) {
        throw ContentError(file, path,
                           "expected " + what + " (a JSON object), got " + j.type_name());
    }
}

// Refuses a key outside the allowed list, so a misspelled optional key such as "postion" stops the
// load instead of silently leaving the default. The caller must have checked that j is an object,
// since it.key() throws for other JSON kinds.
void RequireOnlyKeys(const std::string& file, const nlohmann::json& j, const std::string& path,
                     std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) {
            known = known || it.key() == key;
        }
        if (!known) {
            throw ContentError(file, Pointer(path, it.key()), "unknown key \"" + it.key() + "\"");
        }
    }
}

/// Reads one transform value with the field codecs, placing errors.
template <class T>
T ReadValue(const std::string& file, const nlohmann::json& j, const std::string& path,
            FieldContext& context) {
    T value{};
    try {
        FieldCodec<T>::Read(j, value, context);
    } catch (const FieldError& e) {
        throw ContentError(file, path, e.what());
    }
    return value;
}

/// Reading transform values needs no objects or assets.
class NoReferences : public FieldContext {
public:
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const Asset> ResolveAsset(const std::string&, AssetKind) override {
        throw FieldError("no assets here");
    }
};

}  // namespace

/// Resolves the references of one file: its objects by path and the content folder's assets.
class ContentLoader::FileContext : public FieldContext {
public:
    FileContext(ContentLoader& loader, std::vector<GameObject*> roots, bool isPrefab)
        : loader_(loader), roots_(std::move(roots)), isPrefab_(isPrefab) {}

    GameObject* ResolveObject(const std::string& path) override {
        if (isPrefab_) {
            // A prefab's paths start below its root, so the root's own name is not part of them;
            // "." and the empty path stand for the root, and nullptr means nothing was found.
            GameObject* root = roots_.front();
            if (path == "." || path.empty()) {
                return root;
            }
            Transform* found = root->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        return SceneGraph::FindPathUnder(roots_, path);
    }

    int SceneCount() const override {
        const SceneSource* scenes = loader_.world_.sceneSource();
        return scenes ? scenes->SceneCount() : -1;
    }

    // Turns invalid_argument into FieldError so that ReadFields can add the place of the field. A
    // ContentError from a nested prefab is neither type and passes through unchanged, so the
    // message names the inner file.
    std::shared_ptr<const Asset> ResolveAsset(const std::string& path, AssetKind kind) override {
        try {
            switch (kind) {
                case AssetKind::Sprite:
                    return loader_.assets_.LoadSprite(path);
                case AssetKind::AudioClip:
                    return loader_.assets_.LoadAudioClip(path);
                case AssetKind::Prefab:
                    return loader_.LoadPrefab(path);
                case AssetKind::Data:
                    return loader_.assets_.LoadData(path);
            }
        } catch (const std::invalid_argument& e) {
            throw FieldError(e.what());
        }
        throw FieldError("unknown kind of asset");
    }

private:
    ContentLoader& loader_;
    std::vector<GameObject*> roots_;
    bool isPrefab_;
};

ContentLoader::ContentLoader(World& world, AssetLibrary& assets) : world_(world), assets_(assets) {}

// Builds one object and, by recursion, its children. Component fields are appended to pending,
// parents before children. Those entries point into node's document, which must stay alive and
// unchanged until ReadFields is done.
GameObject& ContentLoader::BuildObject(const std::string& file, const nlohmann::json& node,
                                       const std::string& path, Transform* parent, int depth,
                                       std::vector<PendingFields>& pending) {
    RequireObject(file, node, path, "an object");
    // Roots come in at depth 1, so depth 64 passes and 65 is refused. Testing before creation also
    // bounds the recursion.
    if (depth > limits::kDeepestNesting) {
        throw ContentError(
            file, path,
            "objects nested more than " + std::to_string(limits::kDeepestNesting) + " deep");
    }
    RequireOnlyKeys(
        file, node, path,
        {"name", "tag", "active", "position", "rotation", "scale", "components", "children"});
    if (!node.contains("name")) {
        throw ContentError(file, path, "missing \"name\"");
    }
    NoReferences none;
    const auto name = ReadValue<std::string>(file, node["name"], Pointer(path, "name"), none);
    // Object references are paths of names joined by "/", so a name that is empty or holds a "/"
    // could not be reached by one.
    if (name.empty() || name.find('/') != std::string::npos) {
        throw ContentError(file, Pointer(path, "name"),
                           "an object name must be non-empty and hold no \"/\"");
    }
    GameObject& object = world_.CreateTemplate(name, parent);
    if (!parent) {
        roots_->push_back(&object);  // listed at once, so a failure further down discards it
    }
    if (node.contains("tag")) {
        object.tag(ReadValue<std::string>(file, node["tag"], Pointer(path, "tag"), none));
    }
    if (node.contains("active")) {
        object.SetActive(ReadValue<bool>(file, node["active"], Pointer(path, "active"), none));
    }
    if (node.contains("position")) {
        object.transform().localPosition(
            ReadValue<Vector3>(file, node["position"], Pointer(path, "position"), none));
    }
    if (node.contains("rotation")) {
        object.transform().localRotation(
            ReadValue<float>(file, node["rotation"], Pointer(path, "rotation"), none));
    }
    if (node.contains("scale")) {
        const auto& s = node["scale"];
        // A single number scales all three axes, so 2 gives (2, 2, 2). With two numbers z is set
        // to 1, so [2, 3] gives (2, 3, 1).
        if (s.is_number()) {
            const float k = ReadValue<float>(file, s, Pointer(path, "scale"), none);
            object.transform().localScale({k, k, k});
        } else {
            Vector3 v = ReadValue<Vector3>(file, s, Pointer(path, "scale"), none);
            if (s.size() == 2) {
                v.z = 1;
            }
            object.transform().localScale(v);
        }
    }
    if (node.contains("components")) {
        const auto& list = node["components"];
        const std::string listPath = Pointer(path, "components");
        if (!list.is_array()) {
            throw ContentError(file, listPath, "expected a list of components");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& c = list[i];
            const std::string cPath = Pointer(listPath, i);
            RequireObject(file, c, cPath, "a component");
            RequireOnlyKeys(file, c, cPath, {"type", "enabled", "fields"});
            if (!c.contains("type")) {
                throw ContentError(file, cPath, "missing \"type\"");
            }
            const auto type = ReadValue<std::string>(file, c["type"], Pointer(cPath, "type"), none);
            auto component = world_.registry().Create(type);
            if (!component) {
                throw ContentError(file, Pointer(cPath, "type"),
                                   "unknown component type \"" + type + "\"");
            }
            if (c.contains("enabled")) {
                component->enabled(
                    ReadValue<bool>(file, c["enabled"], Pointer(cPath, "enabled"), none));
            }
            Component& added = object.AddComponent(std::move(component));
            // Fields wait until the whole tree stands: a component in "/objects/0" may refer to an
            // object in "/objects/1", which does not exist yet at this point.
            if (c.contains("fields")) {
                RequireObject(file, c["fields"], Pointer(cPath, "fields"), "the fields");
                pending.push_back({&added, &c["fields"], Pointer(cPath, "fields")});
            }
        }
    }
    if (node.contains("children")) {
        const auto& list = node["children"];
        const std::string listPath = Pointer(path, "children");
        if (!list.is_array()) {
            throw ContentError(file, listPath, "expected a list of objects");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            BuildObject(file, list[i], Pointer(listPath, i), &object.transform(), depth + 1,
                        pending);
        }
    }
    return object;
}

// Looks up each key in the component's descriptor and lets the field found there parse and store
// the value. This must follow the building of the whole file, because context resolves paths among
// its objects. nlohmann::json sorts object keys by default, so fields are set in key order, not in
// the order written.
void ContentLoader::ReadFields(const std::string& file, FileContext& context,
                               const std::vector<PendingFields>& pending) {
    for (const PendingFields& p : pending) {
        const ComponentDescriptor& type = p.component->Descriptor();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const FieldDescriptor<Component>* field = type.FindField(it.key());
            const std::string path = Pointer(p.jsonPath, it.key());
            if (!field) {
                throw ContentError(
                    file, path,
                    std::string(p.component->TypeName()) + " has no field \"" + it.key() + "\"");
            }
            try {
                field->Read(*p.component, it.value(), context);
            } catch (const FieldError& e) {
                throw ContentError(file, path, e.what());
            }
        }
    }
}

// Returns roots that the caller must adopt, discard or keep. A prefab gives exactly one; a scene
// with an empty list gives none, which is not an error.
std::vector<GameObject*> ContentLoader::BuildTemplates(const std::string& file,
                                                       const nlohmann::json& document,
                                                       bool isPrefab) {
    RequireObject(file, document, "", isPrefab ? "a prefab" : "a scene");
    RequireOnlyKeys(file, document, "", {isPrefab ? "root" : "objects"});
    std::vector<GameObject*> roots;
    std::vector<PendingFields> pending;
    // Saved because BuildObject reports roots through the member, which must not keep pointing at
    // this local vector once the call ends.
    std::vector<GameObject*>* outerRoots = roots_;
    roots_ = &roots;
    try {
        if (isPrefab) {
            if (!document.contains("root")) {
                throw ContentError(file, "", "missing \"root\"");
            }
            BuildObject(file, document["root"], "/root", nullptr, 1, pending);
        } else {
            if (!document.contains("objects")) {
                throw ContentError(file, "", "missing \"objects\"");
            }
            const auto& list = document["objects"];
            if (!list.is_array()) {
                throw ContentError(file, "/objects", "expected a list of objects");
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                BuildObject(file, list[i], Pointer("/objects", i), nullptr, 1, pending);
            }
        }
        FileContext context(*this, roots, isPrefab);
        roots_ = outerRoots;  // prefabs read for fields list their own roots
        ReadFields(file, context, pending);
    } catch (...) {
        // Needed when BuildObject throws; after a throw in ReadFields it repeats the value already
        // restored.
        roots_ = outerRoots;
        for (GameObject* root : roots) {
            world_.DiscardTemplate(*root);
        }
        throw;
    }
    return roots;
}

std::vector<GameObject*> ContentLoader::BuildSceneTemplates(const std::string& contentPath) {
    nlohmann::json document;
    try {
        document = assets_.ReadJson(contentPath);
    } catch (const std::invalid_argument& e) {
        throw ContentError(contentPath, "", e.what());
    }
    return BuildTemplates(contentPath, document, false);
}

void ContentLoader::BuildScene(const std::string& contentPath) {
    // The whole file is built before the loop body first runs, so a bad file throws before
    // anything is adopted.
    for (GameObject* root : BuildSceneTemplates(contentPath)) {
        world_.Adopt(*root);
    }
}

// Runs the same build as BuildScene, up to adoption. Prefabs loaded on the way stay in prefabs_
// and are not read again later.
void ContentLoader::CheckScene(const std::string& contentPath) {
    for (GameObject* root : BuildSceneTemplates(contentPath)) {
        world_.DiscardTemplate(*root);
    }
}

std::shared_ptr<const Prefab> ContentLoader::LoadPrefab(const std::string& contentPath) {
    if (auto it = prefabs_.find(contentPath); it != prefabs_.end()) {
        return it->second;
    }
    // Finished prefabs were returned above, so a path in loading_ is still being built further up
    // the call stack. If A's field names B and B's field names A, loading_ holds both when A is
    // asked for again, and the error lands on B's field.
    if (loading_.count(contentPath)) {
        throw FieldError("prefab \"" + contentPath + "\" contains itself");
    }
    nlohmann::json document;
    try {
        document = assets_.ReadJson(contentPath);
    } catch (const std::invalid_argument& e) {
        // FieldError, not ContentError: the caller adds the place, be it the field that named this
        // path or the file being checked.
        throw FieldError(e.what());
    }
    loading_.insert(contentPath);
    std::vector<GameObject*> roots;
    try {
        roots = BuildTemplates(contentPath, document, true);
    } catch (...) {
        // Without this, a later load of the same path would be reported as containing itself.
        loading_.erase(contentPath);
        throw;
    }
    loading_.erase(contentPath);
    // A prefab document yields one root, so front() is valid. Caching comes after success, so a
    // failed path is read afresh next time.
    auto prefab = std::make_shared<Prefab>(contentPath, roots.front()->SharedFromThis());
    prefabs_[contentPath] = prefab;
    return prefab;
}

}  // namespace engine
