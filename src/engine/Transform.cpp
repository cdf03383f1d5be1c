/*
 * Works out world position, rotation and scale on demand by walking up the parents; only local
 * values are stored, so moving a parent moves everything below it without an update pass. The same
 * code keeps the sibling lists, where an object is in its parent's children or in one of the scene
 * graph's root lists. Changes of parent or order are reported to the world.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
// Turns in the x-y plane and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    const float r = degrees * Mathf::kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// An axis with scale 0 can't be undone, so it gives 0 instead of dividing by zero.
Vector3 Unscale(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y == 0 ? 0 : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping, so 350 under a parent at 20 reads as 370.
float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::rotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scale first, then rotation, then offset. With position (10, 0), rotation 90 and scale 2, the
// point (1, 0) goes to (2, 0), (0, 2) and finally (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + Rotate(Scale(local, lossyScale()), rotation());
}

// Undoes the steps of TransformPoint in reverse order.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Unscale(Rotate(world - position(), -rotation()), lossyScale());
}

std::vector<Transform*>& Transform::SiblingList() const {
    if (parent_) {
        return parent_->children_;
    }
    return owner_->world().sceneGraph().Roots(owner_->IsTemplate());
}

void Transform::SiblingsChanged() const {
    // The UI's draw and hit order follows the hierarchy.
    owner_->world().NoteStructureChange(*owner_);
}

// Only adds to the new list, so an object already in a list has to Detach first or it stays in
// both.
void Transform::AttachTo(Transform* parent) {
    parent_ = parent;
    SiblingList().push_back(this);
    owner_->RefreshActiveInHierarchy();
}

void Transform::Detach() {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        return;  // a loop in the hierarchy is refused
    }
    // Read before the parent changes, since all three are computed through parent_.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    SiblingsChanged();  // told under the old parent, and below under the new one
    // Has to come before parent_ is set: Detach finds the list to leave through the current
    // parent.
    Detach();
    parent_ = parent;
    SiblingList().push_back(this);

    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
        // A world scale of 6 under a parent of scale 3 becomes a local scale of 2.
        localScale_ = parent_ ? Unscale(worldScale, parent_->lossyScale()) : worldScale;
    }
    SiblingsChanged();
    // Under an inactive parent it goes to sleep; under an active one it may wake.
    if (owner_->RefreshActiveInHierarchy() && !owner_->IsTemplate() && !owner_->IsDestroyed()) {
        owner_->world().ActivationChanged(*owner_);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Goes down one level per path segment. At each level the first living child of that name is
// taken, with no return to a later namesake if the rest of the path fails below it. An empty path
// looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_->name() == name && !child->owner_->IsDestroyed()) {
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    SiblingsChanged();
}

void Transform::SetAsLastSibling() {
    // The size still counts this object, so it is one too high; the clamp in SetSiblingIndex
    // brings it back to the end.
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
