#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

/// Position, rotation about the view axis (degrees) and scale of a scene object, relative to
/// its parent, and its place among its siblings.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void localRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void position(Vector3 world);
    float rotation() const;
    void rotation(float worldDegrees);
    /// The product of the scales up the hierarchy.
    Vector3 lossyScale() const;

    /// A point in this transform's local space, in world space.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: to the scene root) as its last child.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// The descendant at a slash-separated path of names ("Panel/Button"), or nullptr.
    Transform* Find(const std::string& path) const;

    /// Position among the parent's children (or among the scene's root objects).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    bool IsChildOf(const Transform& ancestor) const;

    // ---- building trees (the scene graph and the loader) ----
    /// Joins `parent`'s children (nullptr: the scene's or the templates' roots) as the last
    /// one, without moving, waking or enabling anything.
    void AttachTo(Transform* parent);
    /// Leaves the list it is in (its parent's children or the roots).
    void Detach();
    /// Forgets its children: they are going away with it.
    void ReleaseChildren() { children_.clear(); }

private:
    std::vector<Transform*>& SiblingList() const;
    void SiblingsChanged() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
