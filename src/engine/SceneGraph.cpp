/*
 * Owns a world's objects in two stores, an ordered list for the scene and a map keyed by address
 * for templates, and moves whole trees between them. NewObject puts an object in one store and
 * attaches it; CloneTemplate builds its copies as templates through it, MoveToScene carries a
 * template tree over to the scene, and DiscardTemplate drops one instead. Destroyed scene objects
 * stay listed until RemoveDestroyed runs, so RootObjects and the path searches skip destroyed
 * roots.
 */
#include "engine/SceneGraph.h"

#include <algorithm>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

/// A subtree's objects, parents first, children in sibling order.
std::vector<GameObject*> TreeOf(GameObject& root) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        tree.push_back(o);
        const auto& children = o->transform().children();
        // Pushed last to first, so the first sibling is popped first. A root R with children A and
        // B, where A has a child C, comes out as R, A, C, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(&(*it)->gameObject());
        }
    }
    return tree;
}

// The first name picks a root and the rest goes to Transform::Find: "Canvas/Panel/Button" becomes
// "Canvas" and "Panel/Button". Roots may share a name, so when the rest is not found under one,
// the search goes on to the next.
GameObject* FindUnder(const std::vector<Transform*>& roots, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (Transform* root : roots) {
        GameObject& object = root->gameObject();
        if (object.name() != rootName || object.IsDestroyed()) {
            continue;
        }
        if (slash == std::string::npos) {
            return &object;
        }
        if (Transform* found = root->Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

// Runs before the two stores free their objects, so every transform is still alive while the child
// lists are released.
SceneGraph::~SceneGraph() {
    for (auto& object : objects_) {
        object->transform().ReleaseChildren();
    }
    for (auto& [raw, object] : templates_) {
        object->transform().ReleaseChildren();
    }
}

GameObject& SceneGraph::NewObject(std::string name, Transform* parent, bool asTemplate,
                                  std::uint64_t sceneId) {
    auto object = std::make_shared<GameObject>(world_, std::move(name));
    object->id_ = nextObjectId_++;
    object->template_ = asTemplate;
    object->sceneId_ = sceneId;
    // Taken before the move, which leaves `object` empty.
    GameObject& ref = *object;
    if (asTemplate) {
        templates_.emplace(&ref, std::move(object));
    } else {
        objects_.push_back(std::move(object));
    }
    // Comes after the template flag is set, since an object without a parent belongs in the root
    // list that matches its flag.
    ref.transform().AttachTo(parent);
    return ref;
}

std::vector<GameObject*> SceneGraph::MoveToScene(GameObject& root, Transform* parent,
                                                 std::uint64_t sceneId) {
    std::vector<GameObject*> tree = TreeOf(root);
    for (GameObject* o : tree) {
        if (auto it = templates_.find(o); it != templates_.end()) {
            // Ownership moves before the entry is erased, so the object lives on at the same
            // address and the pointers in `tree` stay good. Appending in tree order keeps parents
            // ahead of their children in the scene list.
            objects_.push_back(std::move(it->second));
            templates_.erase(it);
        }
    }
    // It leaves the templates' roots while it is still one of them.
    root.transform().Detach();
    for (GameObject* o : tree) {
        o->template_ = false;
        o->sceneId_ = sceneId;
    }
    root.transform().AttachTo(parent);
    return tree;
}

void SceneGraph::DiscardTemplate(GameObject& root) {
    const std::vector<GameObject*> tree = TreeOf(root);
    root.transform().Detach();
    // A loop of its own, because erasing below may free an object; all child lists are released
    // while the whole tree still exists.
    for (GameObject* o : tree) {
        o->transform().ReleaseChildren();
    }
    for (GameObject* o : tree) {
        templates_.erase(o);
    }
}

GameObject& SceneGraph::CloneTemplate(const GameObject& original, Transform* parent,
                                      const ComponentRegistry& registry, Log& log,
                                      std::uint64_t sceneId) {
    // Filled during the walk and read only after it, when each original that was copied has its
    // counterpart in it. A field on the root may thus refer to a grandchild that is copied much
    // later.
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> copies;
    // Parents first, so each copy's parent exists when it is made.
    std::vector<std::pair<const GameObject*, Transform*>> pending{{&original, parent}};
    GameObject* root = nullptr;
    while (!pending.empty()) {
        auto [from, under] = pending.back();
        pending.pop_back();
        GameObject& to = NewObject(from->name(), under, true, sceneId);
        root = root ? root : &to;
        to.tag(from->tag());
        to.activeSelf_ = from->activeSelf_;
        // The flag was set directly, so the hierarchy state is worked out again; the parent's is
        // already settled because parents are copied first.
        to.RefreshActiveInHierarchy();
        to.transform().localPosition(from->transform().localPosition());
        to.transform().localRotation(from->transform().localRotation());
        to.transform().localScale(from->transform().localScale());
        map.objects[from] = &to;
        for (const auto& c : from->Components()) {
            if (c->IsDestroyed()) {
                continue;
            }
            auto copy = registry.Create(c->TypeName());
            // The created component must share the original's descriptor, since CopyFields below
            // uses one descriptor for both sides. Otherwise the component is logged and left out,
            // and the rest of the tree is still copied.
            if (!copy || &copy->Descriptor() != &c->Descriptor()) {
                log.Error(std::string("cannot copy unregistered component ") + c->TypeName() +
                          " of " + from->Path());
                continue;
            }
            map.components[c.get()] = copy.get();
            copies.emplace_back(c.get(), copy.get());
            to.AddComponent(std::move(copy));
        }
        const auto& children = from->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            // Skipping a destroyed child leaves out its whole subtree.
            if (!(*it)->gameObject().IsDestroyed()) {
                pending.emplace_back(&(*it)->gameObject(), &to.transform());
            }
        }
    }
    for (const auto& [from, to] : copies) {
        to->Descriptor().CopyFields(*to, *from, map);
    }
    return *root;
}

// `removing` sees each object still attached and with its components. It must not add scene
// objects: growing the list would invalidate the loop over it.
void SceneGraph::RemoveDestroyed(const std::function<void(GameObject&)>& removing) {
    for (auto& object : objects_) {
        if (object->destroyed_) {
            removing(*object);
            object->transform().Detach();
            object->transform().ReleaseChildren();
        } else {
            std::erase_if(object->components_, [](const auto& c) { return c->IsDestroyed(); });
        }
    }
    // Erased only after the loop, so no object is freed while others are still being detached. The
    // survivors keep their order.
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

std::vector<GameObject*> SceneGraph::RootObjects() const {
    std::vector<GameObject*> out;
    for (Transform* root : roots_) {
        if (!root->gameObject().IsDestroyed()) {
            out.push_back(&root->gameObject());
        }
    }
    return out;
}

GameObject* SceneGraph::FindPath(const std::string& path) const {
    return FindUnder(roots_, path);
}

GameObject* SceneGraph::FindPathUnder(const std::vector<GameObject*>& roots,
                                      const std::string& path) {
    std::vector<Transform*> transforms;
    transforms.reserve(roots.size());
    for (GameObject* root : roots) {
        transforms.push_back(&root->transform());
    }
    return FindUnder(transforms, path);
}

// With several matches the one earliest in the scene list wins; templates are never searched.
GameObject* SceneGraph::FindActiveByName(const std::string& name) const {
    for (const auto& object : objects_) {
        if (object->name() == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* SceneGraph::FindActiveWithTag(const std::string& tag) const {
    for (const auto& object : objects_) {
        if (object->tag() == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

}  // namespace engine
