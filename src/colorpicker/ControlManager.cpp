/*
 * Turns mouse button 0 into calls on the tagged control under the pointer. A press selects the
 * control that the ray hits and remembers it in SelectedControl; a release casts again, submits
 * the control found there, and then resets the remembered one. Update finds controls through their
 * colliders, not through Controls.
 */
#include "colorpicker/ControlManager.h"

#include "colorpicker/Slider.h"
#include "colorpicker/TouchPoint.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/World.h"

ControlManager::ControlManager(engine::World& world) : _world(world), HitsBuffer(1) {
    GetControls();
}

void ControlManager::GetControls() {
    Camera = engine::Camera::main(_world);
    // Cleared first so that a repeated call does not list a slider twice.
    Controls.clear();
    for (Slider* slider : _world.FindObjectsOfType<Slider>()) {
        if (slider->gameObject().CompareTag(kControlTag)) {
            Controls.emplace_back(slider);
        }
    }
}

BaseControl* ControlManager::CheckCollider(engine::Collider2D* collider) const {
    if (!collider || !collider->gameObject().CompareTag(kControlTag)) {
        return nullptr;
    }
    return collider->gameObject().GetComponent<BaseControl>();
}

int ControlManager::CastAt(engine::Vector2 point) {
    auto* physics = _world.System<engine::Physics2D>();
    if (!physics) {
        // With no physics system there are no hits, so the loops in Update do nothing.
        return 0;
    }
    return physics->RaycastNonAlloc(point, {0, 0}, HitsBuffer, kRayLength);
}

void ControlManager::Update() {
    const engine::Input& input = _world.input();
    if (input.GetMouseButtonDown(0)) {
        const engine::Vector2 w = TouchPoint::World(_world, Camera);
        const int hits = CastAt(w);
        for (int i = 0; i < hits; ++i) {
            ControlBuffer = CheckCollider(HitsBuffer[static_cast<std::size_t>(i)].collider);
            if (ControlBuffer) {
                SelectedControl = ControlBuffer;
                ControlBuffer->Select(w);
            }
        }
    }
    if (input.GetMouseButtonUp(0)) {
        const int hits = CastAt(TouchPoint::World(_world, Camera));
        for (int i = 0; i < hits; ++i) {
            ControlBuffer = CheckCollider(HitsBuffer[static_cast<std::size_t>(i)].collider);
            if (ControlBuffer) {
                ControlBuffer->Submit();
            }
        }
        // The reset goes to the control that was pressed, even when the release happens elsewhere,
        // so a drag that ends off the control still ends.
        if (SelectedControl) {
            SelectedControl->Reset();
            SelectedControl = nullptr;
        }
    }
}
