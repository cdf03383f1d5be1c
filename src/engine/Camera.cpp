/*
 * Converts points between screen pixels and the world for an orthographic view, and picks the
 * camera a world is seen through. Both conversions read the screen size and the object's transform
 * afresh on each call, so nothing here goes stale when either changes. They mirror each other: one
 * scales and then turns the offset, the other turns it back and then unscales, so a change to one
 * needs its inverse in the other.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
// Positive degrees turn counterclockwise: (1, 0) by 90 gives about (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Camera::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("orthographicSize", &Camera::orthographicSize).Within(limits::kCameraHalfHeight);
}

float Camera::aspect() const {
    const Vector2 screen = world().screenSize();
    return screen.y > 0 ? screen.x / screen.y : 1;
}

float Camera::halfHeight() const {
    const Vector2 screen = world().screenSize();
    const Vector2 reference = WorldSettings::kReferenceScreen;
    // A screen without area has no shape to fit, and a zero width would divide by zero below.
    if (screen.x <= 0 || screen.y <= 0) {
        return orthographicSize;
    }
    // The reference's width on a taller screen, its height on a wider one: never less of the
    // world than on the reference. Exactly orthographicSize on the reference's shape, so its
    // runs replay unchanged.
    return orthographicSize * std::max(1.0f, (screen.y * reference.x) / (screen.x * reference.y));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 size = world().screenSize();
    const Vector3 eye = transform().position();
    if (size.x <= 0 || size.y <= 0) {
        return {eye.x, eye.y, eye.z + screen.z};
    }
    const float halfHeight = this->halfHeight();
    const float halfWidth = halfHeight * aspect();
    // Pixels become -1..1 across the view: x = 600 on a screen 800 wide gives 0.5, half of
    // halfWidth right of centre.
    const Vector2 local{(screen.x / size.x * 2 - 1) * halfWidth,
                        (screen.y / size.y * 2 - 1) * halfHeight};
    const Vector2 offset = Rotate(local, transform().rotation());
    return {eye.x + offset.x, eye.y + offset.y, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Vector2 size = world().screenSize();
    const Vector3 eye = transform().position();
    const float halfHeight = this->halfHeight();
    const float halfWidth = halfHeight * aspect();
    if (halfHeight == 0 || halfWidth == 0) {
        return {size.x / 2, size.y / 2, point.z - eye.z};  // a view of nothing: all at its centre
    }
    // The camera's position comes off before turning, because the view turns about the camera and
    // not the world's origin.
    const Vector2 local = Rotate((point - eye).XY(), -transform().rotation());
    return {(local.x / halfWidth + 1) / 2 * size.x, (local.y / halfHeight + 1) / 2 * size.y,
            point.z - eye.z};
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
        // Kept only as a fallback; the search goes on, since a tagged camera may come later.
        if (!first) {
            first = camera;
        }
    }
    return first;
}

}  // namespace engine
