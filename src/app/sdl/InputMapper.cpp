/*
 * Translates SDL pointer and key events into one pointer and one acceleration reading for
 * engine::Input. Pointer events go through at once by way of Down, Move and Up, and the mouse
 * button or finger that began the press is remembered so that another one does not end it. Keys
 * merely set flags, which BeginFrame turns into a reading and TakeBack hands out. The letterbox
 * has to be current, since it converts window positions to game pixels.
 */
#include "app/sdl/InputMapper.h"

#include <cmath>

#include "engine/Input.h"

namespace app {

void InputMapper::Handle(const SDL_Event& event) {
    const engine::Vector2 window = box_.windowSize();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A touch screen also reports itself as a mouse; the finger events cover it.
            if (event.button.which == SDL_TOUCH_MOUSEID || pointerDown_) {
                return;
            }
            Down(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // Down refuses a press outside the picture; the button is then not kept, so its motion
            // and release are ignored too.
            if (pointerDown_) {
                mouseButton_ = event.button.button;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseButton_) {
                Move(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && mouseButton_ == event.button.button) {
                Up(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                mouseButton_.reset();
            }
            break;
        // Finger positions come as fractions of the window.
        case SDL_FINGERDOWN:
            if (pointerDown_) {
                return;  // a second finger: the game follows only the first
            }
            Down(event.tfinger.x * window.x, event.tfinger.y * window.y);
            if (pointerDown_) {
                finger_ = event.tfinger.fingerId;
            }
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so a finger whose press was refused or came second is
            // skipped.
            if (finger_ == event.tfinger.fingerId) {
                Move(event.tfinger.x * window.x, event.tfinger.y * window.y);
            }
            break;
        case SDL_FINGERUP:
            if (finger_ == event.tfinger.fingerId) {
                Up(event.tfinger.x * window.x, event.tfinger.y * window.y);
                finger_.reset();
            }
            break;
        case SDL_KEYDOWN:
            Key(event.key, true);
            break;
        case SDL_KEYUP:
            Key(event.key, false);
            break;
        default:
            break;
    }
}

void InputMapper::Down(float windowX, float windowY) {
    const std::optional<engine::Vector2> at = box_.ToGame(windowX, windowY);
    if (!at) {
        return;
    }
    pointerDown_ = true;
    last_ = *at;
    input_.FeedPointerDown(*at);
}

void InputMapper::Move(float windowX, float windowY) {
    if (!pointerDown_) {
        return;
    }
    last_ = box_.ToGameClamped(windowX, windowY);
    input_.FeedPointerMove(last_);
}

void InputMapper::Up(float windowX, float windowY) {
    if (!pointerDown_) {
        return;
    }
    pointerDown_ = false;
    // A release on a bar must still reach the game, so it is clamped rather than refused as a
    // press is.
    last_ = box_.ToGameClamped(windowX, windowY);
    input_.FeedPointerUp(last_);
}

void InputMapper::Cancel() {
    // There is no event to give a position, so the release happens where the pointer was last fed.
    if (pointerDown_) {
        pointerDown_ = false;
        input_.FeedPointerUp(last_);
    }
    mouseButton_.reset();
    finger_.reset();
    left_ = false;
    right_ = false;
}

void InputMapper::Key(const SDL_KeyboardEvent& key, bool down) {
    switch (key.keysym.sym) {
        case SDLK_SPACE:
        case SDLK_s:
            // A held key repeats; one press is one shake.
            if (down && key.repeat == 0) {
                shakePending_ = true;
            }
            break;
        case SDLK_LEFT:
            left_ = down;
            break;
        case SDLK_RIGHT:
            right_ = down;
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (down && key.repeat == 0) {
                back_ = true;
            }
            break;
        default:
            break;
    }
}

engine::Vector3 InputMapper::Tilt() const {
    // Both arrows together cancel out. One alone gives x = 0.7 or -0.7 and y = -sqrt(1 - 0.49),
    // about -0.714.
    const float x = (right_ ? kTiltX : 0.0f) - (left_ ? kTiltX : 0.0f);
    // Gravity keeps its 1 g, shared between the two axes, so a tilt never reads as a shake.
    return {x, -std::sqrt(1.0f - x * x), 0};
}

engine::Vector3 InputMapper::FromSensor(const float metresPerSecondSquared[3]) {
    // Upright at rest, a y of 9.80665 becomes -1.
    return {-metresPerSecondSquared[0] / kStandardGravity,
            -metresPerSecondSquared[1] / kStandardGravity,
            -metresPerSecondSquared[2] / kStandardGravity};
}

void InputMapper::BeginFrame() {
    // The flag outlives its key event, so a tap that starts and ends between two frames is still
    // felt.
    if (shakePending_) {
        shakePending_ = false;
        input_.FeedAcceleration({0, -kShakeG, 0});
        return;
    }
    float reading[3] = {0, 0, 0};
    // A held arrow or a failed sensor read falls through to Tilt, which gives (0, -1, 0) with no
    // arrow down.
    if (sensor_ && !left_ && !right_ && SDL_SensorGetData(sensor_, reading, 3) == 0) {
        input_.FeedAcceleration(FromSensor(reading));
        return;
    }
    input_.FeedAcceleration(Tilt());
}

bool InputMapper::TakeBack() {
    // Reading clears the flag, so later calls return false until another press.
    const bool back = back_;
    back_ = false;
    return back;
}

}  // namespace app
