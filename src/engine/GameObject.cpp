#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) {
            return false;
        }
    }
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (template_ || wasActive == activeInHierarchy()) {
        return;
    }
    if (active) {
        world_->Activate(*this);
    } else {
        world_->Deactivate(*this);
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
    component->owner_ = this;
    components_.push_back(component);
    if (!template_) {
        world_->ComponentAttached(*component);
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
