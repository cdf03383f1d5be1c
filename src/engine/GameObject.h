#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class World;

/// One object of a scene: a name, a tag, an active flag, a transform and components.
/// Objects are created and destroyed through their world, which owns them.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    /// Its own flag and every ancestor's are on, and it is not destroyed. Kept up to date as
    /// objects are activated, deactivated, moved and destroyed, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (first time) and OnEnable on the components that become active;
    /// deactivating runs OnDisable and stops their waiting routines.
    void SetActive(bool active);

    bool IsDestroyed() const { return destroyed_; }
    /// A scene root marked to survive scene loads (World::DontDestroyOnLoad).
    bool IsKeptAcrossLoads() const { return dontDestroyOnLoad_; }
    /// A prefab's template: never awake, never updated, only copied.
    bool IsTemplate() const { return template_; }
    std::uint64_t id() const { return id_; }
    /// The slash-separated names from the scene root down to this object.
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// Adds an already constructed component (used by the loader and Instantiate).
    Component& AddComponent(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) {
                out.push_back(typed);
            }
        }
        return out;
    }
    /// This object's component of type T, else the first one found depth-first below it.
    /// Inactive objects are searched only when `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// The nearest component of type T on this object or one of its ancestors.
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// Looks a component up by its type name.
    Component* GetComponentByName(const std::string& typeName) const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    std::shared_ptr<GameObject> SharedFromThis() { return shared_from_this(); }

private:
    friend class SceneGraph;
    friend class World;
    friend class Transform;
    friend class Lifecycle;

    void Attach(std::shared_ptr<Component> component);
    /// Works out activeInHierarchy again for this object and, where it changed, below it;
    /// answers whether this object's changed.
    bool RefreshActiveInHierarchy();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    std::uint64_t id_ = 0;
    std::uint64_t sceneId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool template_ = false;
    bool dontDestroyOnLoad_ = false;
};

}  // namespace engine
