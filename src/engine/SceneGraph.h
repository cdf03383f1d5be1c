#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;
class Log;
class Transform;
class World;

/// The objects of a world and how they hang together: the scene's objects, in the order they
/// were made, and the templates (prefabs and trees under construction) beside them; the root
/// lists of both; copying a tree; finding objects by path. It wakes nothing: the world does
/// that when a tree joins the scene.
class SceneGraph {
public:
    explicit SceneGraph(World& world) : world_(world) {}
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    /// A new object under `parent` (nullptr: at the root), in the scene or as a template.
    GameObject& NewObject(std::string name, Transform* parent, bool asTemplate,
                          std::uint64_t sceneId);
    /// Moves a template tree into the scene under `parent`: its objects are templates no more.
    /// Answers the tree's objects, parents first.
    std::vector<GameObject*> MoveToScene(GameObject& root, Transform* parent,
                                         std::uint64_t sceneId);
    /// Forgets a template tree that will never join the scene.
    void DiscardTemplate(GameObject& root);
    /// Copies `original` and its subtree, components and designer fields, as a template under
    /// `parent`. References that point inside the subtree point at the copies; references
    /// outside it stay.
    GameObject& CloneTemplate(const GameObject& original, Transform* parent,
                              const ComponentRegistry& registry, Log& log, std::uint64_t sceneId);
    /// Lets destroyed scene objects go, telling `removing` of each one first.
    void RemoveDestroyed(const std::function<void(GameObject&)>& removing);

    /// The root list of the scene or of the templates.
    std::vector<Transform*>& Roots(bool templates) { return templates ? templateRoots_ : roots_; }
    std::vector<GameObject*> RootObjects() const;
    /// The object at a path of names from a scene root ("Canvas/Panel/Button"), active or not.
    GameObject* FindPath(const std::string& path) const;
    /// The object at a path of names from one of `roots`, or nullptr.
    static GameObject* FindPathUnder(const std::vector<GameObject*>& roots,
                                     const std::string& path);
    GameObject* FindActiveByName(const std::string& name) const;
    GameObject* FindActiveWithTag(const std::string& tag) const;

    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t TemplateCount() const { return templates_.size(); }

private:
    World& world_;
    std::vector<std::shared_ptr<GameObject>> objects_;  // scene objects, in creation order
    std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> templates_;
    std::vector<Transform*> roots_;
    std::vector<Transform*> templateRoots_;
    std::uint64_t nextObjectId_ = 1;
};

}  // namespace engine
