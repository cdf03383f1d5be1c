#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class World;

/// An orthographic view of the scene, centred on its object and turned with it. Screen
/// points are pixels with the origin at the bottom-left corner of the world's screen.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    /// Half the height of the view on the reference screen, in world units. A taller screen
    /// keeps the reference's width of the world and shows more above and below, a wider one
    /// keeps its height and shows more at the sides (halfHeight).
    float orthographicSize = 5;

    static void Describe(Describer& d);

    /// The screen's width over its height.
    float aspect() const;
    /// Half the height of the view on this world's screen, in world units.
    float halfHeight() const;
    /// The world point under a screen point. The result's z is the camera's z plus the
    /// screen point's z, the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The screen point of a world point; its z is how far in front of the camera it lies.
    Vector3 WorldToScreenPoint(Vector3 point) const;

    /// The first active camera on an object tagged "MainCamera", else the first active camera,
    /// else nullptr.
    static Camera* main(World& world);
};

}  // namespace engine
