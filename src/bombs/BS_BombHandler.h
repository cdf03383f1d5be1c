#pragma once

#include <memory>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

/// A grenade. Pressing its trigger part pulls the pin: the pin's body is let go to fly up and
/// fall under gravity while it slides sideways, and a second later the grenade vanishes in a
/// blast with a camera shake and a heavy vibration. Two seconds after that the gameplay screen
/// offers its reload button; reloading puts the pin back where it was.
class BS_BombHandler : public engine::Component {
    ENGINE_COMPONENT(BS_BombHandler)
public:
    /// The grenade reloaded last; its trigger and the gameplay screen act on it.
    static engine::Ref<BS_BombHandler> Inst;
    /// From the pin pull until the next reload, whichever grenade was pulled.
    static bool IsTriggered;

    int itemIndex = 0;
    WeaponType itemType{};
    /// The pin, with a Rigidbody2D.
    engine::Ref<engine::GameObject> bombPin;
    /// How far the pin slides along its local x when pulled (signed).
    float changeInX = 0;
    /// The pin's upward speed when pulled, metres per second (signed).
    float velocityInY = 0;
    /// The grenade's own pin sound and blasts; without them it uses the bank's.
    std::shared_ptr<const engine::AudioClip> pinSound;
    std::vector<std::shared_ptr<const engine::AudioClip>> blastSounds;

    static void Describe(engine::Describer& d);

    void _reloadBomb();
    void PinFalling();
    void Blast();
    /// Offers the reload button; runs two seconds after the blast.
    void Reload();
    void BeDestroyed();

    /// Where the pin rests, as the last reload found it.
    engine::Vector3 restingPin() const { return _defPos; }

private:
    engine::Ref<engine::GameObject> _camera;
    float _posInX = 0;
    engine::Vector3 _defPos;
};
