#pragma once

#include <vector>

#include "colorpicker/BaseControl.h"
#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class World;
}  // namespace engine

/// Turns presses into select, submit and reset calls on the sprite control under the finger.
/// Owned by the colour picker, which runs it once a frame. Controls are recognised by the tag
/// "Slider" on their object; only the top-most collider under a touch is looked at.
class ControlManager {
public:
    static constexpr const char* kControlTag = "Slider";
    /// How far the touch ray reaches: a point test, in effect.
    static constexpr float kRayLength = 0.01f;

    /// Collects the controls of the scene as it is now.
    explicit ControlManager(engine::World& world);

    /// Every slider in the scene, collected at creation.
    std::vector<engine::Ref<BaseControl>> Controls;

    void GetControls();
    /// The collider's control when its object is tagged as one, otherwise nullptr.
    BaseControl* CheckCollider(engine::Collider2D* collider) const;
    /// Once a frame: select on press, submit over the control and reset on release. A press
    /// and a release in the same frame do both, in that order.
    void Update();

    BaseControl* selectedControl() const { return SelectedControl.Get(); }

private:
    /// Casts the touch ray at a world point into HitsBuffer; answers how many hits it holds.
    int CastAt(engine::Vector2 point);

    engine::World& _world;
    engine::Ref<BaseControl> SelectedControl;
    engine::Ref<engine::Camera> Camera;
    std::vector<engine::RaycastHit2D> HitsBuffer;
    engine::Ref<BaseControl> ControlBuffer;
};
