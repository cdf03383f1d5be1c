#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "smoking/SS_SmokingItem.h"

/// The lighter's lid: a slider along the world x axis from 0 (shut) to 1.6 (open), dragged by
/// a finger, snapped open or shut by a shake or the module's buttons, and sprung the rest of
/// the way once let go. Its top tilts with it; it clicks at each end; past 1.2 the flame burns.
/// A phone held at a slant moves nothing: a lighter that lit itself in a leaning hand, with no
/// finger on it, would be no prank.
class SS_LighterTop : public engine::Component {
    ENGINE_COMPONENT(SS_LighterTop)
public:
    static constexpr float kOpenX = 1.6f;
    static constexpr float kFlameX = 1.2f;
    /// A squared acceleration at least this large, in g², is a shake.
    static constexpr float kShakeSquared = 5;

    static engine::Ref<SS_LighterTop> Inst;

    engine::Ref<engine::GameObject> top;
    engine::Vector3 _pointerPos;
    /// Euler angles of `top` on the first frame, in degrees.
    engine::Vector3 _rot;
    float _x = 0;
    float _y = 0;
    float _rotZ = 0;
    bool hasShaken = false;
    bool isOpen = false;
    bool isClose = false;
    int _sound = 0;
    int _firstTime = 0;
    // Kept for designers; the lid does not use them.
    engine::Vector3 _defPos;
    float lerpDuration = 0;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;

    void GyroOpen();
    void GyroClose();
    void Shaked();
    /// The finger's position in the world.
    engine::Vector3 CameraOffset() const;
    /// The lid can be pressed exactly while the reload button is hidden.
    void CheckReload();
    void StartFire();

private:
    /// The lid click, from the sound bank.
    static void Click();
    bool ReloadShown() const;
};
