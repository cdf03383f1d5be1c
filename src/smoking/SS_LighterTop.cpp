/*
 * Moves the lighter's lid and decides from its position whether the flame may burn. Drags, tweens
 * and the spring all write the transform's x. Update reads it back, clamps it, plays the end
 * clicks, tilts the top and passes the flame state to SS_LighterHandler::Inst. The spring comes
 * last because it goes by that fresh state.
 */
#include "smoking/SS_LighterTop.h"

#include <cstdio>

#include "core/GameplayLink.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/Describer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_SoundManager.h"

engine::Ref<SS_LighterTop> SS_LighterTop::Inst;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTweenSeconds = 0.3f;
constexpr float kOpenSpring = 5;
constexpr float kCloseSpring = 10;

std::string Text(engine::Vector3 v) {
    char out[96];
    std::snprintf(out, sizeof out, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return out;
}

}  // namespace

void SS_LighterTop::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("top", &SS_LighterTop::top)
        .Field("_pointerPos", &SS_LighterTop::_pointerPos)
        .Field("_rot", &SS_LighterTop::_rot)
        .Field("_x", &SS_LighterTop::_x)
        .Field("_y", &SS_LighterTop::_y)
        .Field("_rotZ", &SS_LighterTop::_rotZ)
        .Field("hasShaken", &SS_LighterTop::hasShaken)
        .Field("isOpen", &SS_LighterTop::isOpen)
        .Field("isClose", &SS_LighterTop::isClose)
        .Field("_sound", &SS_LighterTop::_sound)
        .Field("_firstTime", &SS_LighterTop::_firstTime)
        .Field("_defPos", &SS_LighterTop::_defPos)
        .Field("lerpDuration", &SS_LighterTop::lerpDuration);
    d.Method("GyroOpen", &SS_LighterTop::GyroOpen);
    d.Method("GyroClose", &SS_LighterTop::GyroClose);
    d.Method("Shaked", &SS_LighterTop::Shaked);
}

void SS_LighterTop::OnEnable() {
    isClose = true;
    _sound = 0;
    _firstTime = 0;
}

void SS_LighterTop::Start() {
    Inst = this;
    _defPos = transform().position();
    if (top) {
        top->transform().rotation(_rot.z);
    }
    _x = 0;
    _y = 0;
    _rotZ = 0;
}

void SS_LighterTop::Update() {
    const engine::Vector3 a = world().input().acceleration();
    // Squares are compared, so no root is needed: a phone at rest reads about 1, while a shake
    // takes 5, or about 2.24 g. hasShaken then blocks further shakes until Shaked runs a second
    // later, so one shake cannot both open and shut the lid.
    if (!hasShaken && a.x * a.x + a.y * a.y + a.z * a.z >= kShakeSquared) {
        if (!isOpen) {
            hasShaken = true;
            GyroOpen();
            Invoke("Shaked", 1);
            isOpen = true;
            isClose = false;
            return;
        }
        if (!isClose) {
            hasShaken = true;
            GyroClose();
            Invoke("Shaked", 1);
            isOpen = false;
            isClose = true;
            return;
        }
    }

    // _x still holds the value of the frame before, so the tilt follows the lid one frame late.
    _y = -_x;
    _x = transform().position().x;

    // The track: the lid stays on its line and between its ends.
    float x = _x;
    if (x > kOpenX) {
        x = kOpenX;
    } else if (x < 0.01f) {
        x = 0;
    }
    transform().position({x, 0, 0});

    // _sound is 1 once the lid has shut and 0 once it has passed the open end, so an end clicks
    // here again only after the other was reached. If the spring steps from 1.55 to 1.65, the next
    // frame puts the lid back at 1.6, sets _x to 1.61 and clicks.
    if (_x < 0.001f) {
        _x = 0;
        if (_sound == 0) {
            _sound = 1;
            // The lid stands shut when the lighter arrives: that is no click.
            if (_firstTime == 1) {
                Click();
            }
        }
    } else if (_x > kOpenX) {
        _x = 1.61f;
        if (_sound == 1) {
            _sound = 0;
            _firstTime = 1;
            Click();
        }
    }

    _rotZ = _y;
    if (top) {
        // _rotZ is taken as radians: an x of 1.2 tilts the top to about -69 degrees.
        top->transform().rotation(_rotZ * 180 / kPi);
    }

    CheckReload();
    StartFire();

    if (world().input().GetMouseButton(0)) {
        return;
    }
    // With no finger down the lid runs on to the end its flame state points to: from 1.2 it opens
    // at 5 units a second, reaching 1.6 in about 0.08 s; from just below 1.2 it shuts at 10.
    const float dt = Time().deltaTime();
    const bool fire = SS_LighterHandler::Inst && SS_LighterHandler::Inst->isFire;
    const engine::Vector3 at = transform().position();
    if (fire && at.x < kOpenX) {
        transform().position({at.x + kOpenSpring * dt, at.y, at.z});
    } else if (!fire && at.x > 0.001f) {
        transform().position({at.x - kCloseSpring * dt, at.y, at.z});
    }
}

void SS_LighterTop::OnMouseDown() {
    // Stores the gap between lid and finger so that a drag starts without a jump: a lid at 0.3
    // touched at 0.5 keeps -0.2, and a finger at 1.0 then puts it at 0.8.
    _pointerPos = transform().position() - CameraOffset();
}

void SS_LighterTop::OnMouseDrag() {
    if (ReloadShown()) {
        return;
    }
    const engine::Vector3 finger = CameraOffset();
    transform().position(_pointerPos + finger);
    engine::Log& log = world().log();
    log.Info("Deugging Pointer Pos: " + Text(_pointerPos) + Text(finger));
    log.Info("Deugging Camera Offset: " + Text(finger));
    log.Info("Deugging game Offset: " + Text(transform().position()));
}

void SS_LighterTop::GyroOpen() {
    // The tween ends on kOpenX itself, which Update does not count as past the end, so the click
    // has to come from here.
    engine::DOMoveX(transform(), kOpenX, kTweenSeconds).OnComplete([] { Click(); });
}

void SS_LighterTop::GyroClose() {
    engine::DOMoveX(transform(), 0, kTweenSeconds).OnComplete([] { Click(); });
}

void SS_LighterTop::Shaked() {
    hasShaken = false;
}

engine::Vector3 SS_LighterTop::CameraOffset() const {
    const engine::Camera* camera = engine::Camera::main(world());
    const engine::Vector2 screen = world().input().mousePosition();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0})
                  : engine::Vector3{screen.x, screen.y, 0};
}

void SS_LighterTop::CheckReload() {
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) {
        collider->enabled(!ReloadShown());
    }
}

void SS_LighterTop::StartFire() {
    if (SS_LighterHandler::Inst) {
        SS_LighterHandler::Inst->isFire = _x >= kFlameX;
    }
}

void SS_LighterTop::Click() {
    if (SS_SoundManager* bank = SS_SoundManager::Inst.Get()) {
        bank->Play(SS_SoundManager::kLidClick);
    }
}

bool SS_LighterTop::ReloadShown() const {
    // A scene without the panel counts as not showing it, so the lid stays usable.
    const engine::Ref<engine::GameObject> reload =
        GameplayLink::Get().Panel(GameplayPanel::LighterReload);
    return reload && reload->activeSelf();
}
