/*
 * Keeps each object's cached activeInHierarchy_ in step with its own flag, its destroyed mark and
 * its parent's cached flag, and hands new components to the world. SetActive changes the flag,
 * RefreshActiveInHierarchy carries the result down the tree, and the world is told only when this
 * object's effective state changed. Both forms of AddComponent end in Attach. For templates the
 * calls to the world are skipped.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

bool GameObject::RefreshActiveInHierarchy() {
    auto shouldBe = [](const GameObject& o) {
        const Transform* parent = o.transform_.parent();
        return o.activeSelf_ && !o.destroyed_ &&
               (!parent || parent->gameObject().activeInHierarchy_);
    };
    if (activeInHierarchy_ == shouldBe(*this)) {
        return false;
    }
    // Walked with a list of its own, not by recursion: a deep tree must not exhaust the stack.
    std::vector<GameObject*> pending{this};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        const bool now = shouldBe(*o);
        // A child whose cached flag already matches ends its branch: nothing below it can change
        // through it.
        if (o != this && o->activeInHierarchy_ == now) {
            continue;
        }
        // Written before the children are popped, because shouldBe reads the parent's cached flag.
        o->activeInHierarchy_ = now;
        for (Transform* child : o->transform_.children()) {
            pending.push_back(&child->gameObject());
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    activeSelf_ = active;
    if (RefreshActiveInHierarchy() && !template_) {
        world_->ActivationChanged(*this);
    }
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

Component& GameObject::AddComponent(std::shared_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    // The owner is set before the world hears of the component.
    component->owner_ = this;
    components_.push_back(component);
    if (!template_) {
        world_->ComponentJoined(*component);
    }
}

Component* GameObject::GetComponentByName(const std::string& typeName) const {
    for (const auto& c : components_) {
        if (!c->IsDestroyed() && typeName == c->TypeName()) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace engine
