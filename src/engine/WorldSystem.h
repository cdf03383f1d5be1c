#pragma once

namespace engine {

class GameObject;

/// An engine service that takes part in the frame (physics, pointer dispatch, tweens, the
/// renderer). The world calls each hook at its place in the frame order, in the order the
/// systems were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// After the components' FixedUpdate, once per due physics step.
    virtual void FixedStep(float /*stepSeconds*/) {}
    /// After the physics steps: hand presses and drags to the components under the pointer.
    virtual void DispatchPointer() {}
    /// After the waiting routines: advance tweens by game and real time.
    virtual void Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    /// Last in the frame, after destruction: draw.
    virtual void Render() {}
    /// An object is about to be removed for good: forget it.
    virtual void ObjectRemoved(GameObject& /*object*/) {}
    /// Something changed at `object` that a view of the hierarchy may depend on: it was made,
    /// activated or deactivated, moved to another parent (told before and after) or among its
    /// siblings, or a component of it was added, enabled, disabled or destroyed.
    virtual void StructureChanged(const GameObject& /*object*/) {}
};

}  // namespace engine
