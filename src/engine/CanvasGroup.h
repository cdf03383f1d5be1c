#pragma once

#include "engine/Component.h"
#include "engine/Fraction.h"

namespace engine {

class GameObject;

/// Fades and locks a whole subtree of UI at once. Groups multiply down the hierarchy: a
/// graphic is drawn with the product of the alphas of every group at or above its object, a
/// button clicks only when every group above it is interactable, and the pointer passes
/// through a subtree when any group above it does not block raycasts. A disabled group counts
/// for nothing.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void alpha(float value) { alpha_ = value; }

    static void Describe(Describer& d);

    /// The product of the alphas of the enabled groups on `object` and its ancestors.
    static float AlphaAbove(const GameObject& object);
    /// No enabled group on `object` or its ancestors turns interaction off.
    static bool InteractableAbove(const GameObject& object);
    /// No enabled group on `object` or its ancestors lets the pointer through.
    static bool BlocksRaycastsAbove(const GameObject& object);

private:
    Fraction alpha_ = 1;
};

}  // namespace engine
