#include "bombs/BS_TimeBombHandler.h"

#include <cstdio>
#include <string>

#include "bombs/BS_SoundManager.h"
#include "bombs/BombFeedback.h"
#include "core/GameplayLink.h"
#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/World.h"

engine::Ref<BS_TimeBombHandler> BS_TimeBombHandler::Inst;

namespace {

constexpr int kStartSeconds = 10;
constexpr int kStepSeconds = 5;
constexpr int kMostMinutes = 60;
/// The digital countdown arms itself for the blast in its last seconds.
constexpr int kArmingSeconds = 3;
/// The needle turns 6 degrees a second, 30 a setting step; a full turn is a minute.
constexpr float kStartAngle = -60;
// The angles agree with the seconds above: a start of -60 at 6 degrees a second is 10 s, and a
// step of 30 is 5 s.
constexpr float kStepAngle = 30;
constexpr float kTickAngle = 6;
constexpr float kFullTurn = -360;
constexpr double kTickSeconds = 1;
constexpr float kReloadDelay = 2;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void BS_TimeBombHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("itemIndex", &BS_TimeBombHandler::itemIndex)
        .Within(engine::limits::kItemIndex)
        .Field("itemType", &BS_TimeBombHandler::itemType)
        .Field("needle", &BS_TimeBombHandler::needle)
        .Field("buttons", &BS_TimeBombHandler::buttons)
        .Field("countDownSeconds", &BS_TimeBombHandler::countDownSeconds)
        .Field("countDownMinutes", &BS_TimeBombHandler::countDownMinutes)
        .Field("isClock", &BS_TimeBombHandler::isClock)
        .Field("tickSound", &BS_TimeBombHandler::tickSound)
        .Field("blastSounds", &BS_TimeBombHandler::blastSounds)
        .Field("isTimerStart", &BS_TimeBombHandler::isTimerStart)
        .Field("isTriggered", &BS_TimeBombHandler::isTriggered)
        .Field("_countDown", &BS_TimeBombHandler::_countDown)
        .Field("_minutes", &BS_TimeBombHandler::_minutes)
        .Field("_rotation", &BS_TimeBombHandler::_rotation);
    d.Method("_reloadBomb", &BS_TimeBombHandler::_reloadBomb);
    d.Method("AddTime", &BS_TimeBombHandler::AddTime);
    d.Method("DecreaseTime", &BS_TimeBombHandler::DecreaseTime);
    d.Method("StartCountDown", &BS_TimeBombHandler::StartCountDown);
    d.Method("AddClockTime", &BS_TimeBombHandler::AddClockTime);
    d.Method("DecreaseClockTime", &BS_TimeBombHandler::DecreaseClockTime);
    d.Method("StartClockCountDown", &BS_TimeBombHandler::StartClockCountDown);
    d.Method("Blast", &BS_TimeBombHandler::Blast);
    d.Method("Reload", &BS_TimeBombHandler::Reload);
    d.Method("BeDestroyed", &BS_TimeBombHandler::BeDestroyed);
}

void BS_TimeBombHandler::OnEnable() {
    _countDown = 0;
    _minutes = 0;
    _rotation.z = 0;
}

void BS_TimeBombHandler::_reloadBomb() {
    Inst = this;
    gameObject().SetActive(true);
    // A bomb set again counts nothing down and waits for no reload of an earlier blast.
    StopAllCoroutines();
    CancelInvoke("Reload");
    _countDown = kStartSeconds;
    _minutes = 0;
    Show(buttons, true);
    _camera = bomb_feedback::MainCamera(world());
    if (countDownSeconds) {
        countDownSeconds->text = std::to_string(_countDown);
    }
    _rotation.z = kStartAngle;
    ShowNeedle();
    if (countDownMinutes) {
        countDownMinutes->text = std::to_string(_minutes);
    }
    // The next physics step writes both fields in their two-digit form.
    _shownSeconds = -1;
    _shownMinutes = -1;
    GameplayLink::Get().ShowPanel(GameplayPanel::TimeBombPlay);
    isTimerStart = false;
    isTriggered = false;
}

// ---- setting ------------------------------------------------------------------------------

void BS_TimeBombHandler::AddTime() {
    if (_minutes >= kMostMinutes) {
        return;
    }
    if (_countDown <= 59) {
        _countDown += kStepSeconds;
        // Steps of 5 from the start value of 10 land exactly on 60, so 0:55 becomes 1:00. From
        // 59:55 the step gives 60:00, where the check at the top stops further ones.
        if (_countDown == 60) {
            _countDown = 0;
            ++_minutes;
        }
    }
}

void BS_TimeBombHandler::DecreaseTime() {
    // A step back from 1:00 borrows the minute and gives 0:55; at 0:00 neither branch applies and
    // nothing changes.
    if (_countDown >= 1) {
        _countDown -= kStepSeconds;
    } else if (_minutes >= 1) {
        _countDown = 60 - kStepSeconds;
        --_minutes;
    }
}

void BS_TimeBombHandler::AddClockTime() {
    // Time is added by turning further below zero: -330 still goes to -360, and there the setting
    // stops.
    if (_rotation.z > kFullTurn) {
        _rotation.z -= kStepAngle;
    }
}

void BS_TimeBombHandler::DecreaseClockTime() {
    // The last step back goes from -30 to 0, so the angle stays out of the positive range, which
    // the countdown treats as finished.
    if (_rotation.z < 0) {
        _rotation.z += kStepAngle;
    }
}

// ---- counting down ------------------------------------------------------------------------

void BS_TimeBombHandler::StartCountDown() {
    // Hiding the buttons keeps the player from changing the time or starting a second countdown
    // while this one runs.
    Show(buttons, false);
    StartCoroutine(CountDown());
}

void BS_TimeBombHandler::StartClockCountDown() {
    Show(buttons, false);
    StartCoroutine(ClockCountDown());
}

engine::Routine BS_TimeBombHandler::CountDown() {
    isTimerStart = true;
    if (_countDown == 0 && _minutes == 0) {
        Blast();
    }
    for (bool first = true;; first = false) {
        if (!first && _countDown == 0 && _minutes == 0 && isTriggered) {
            Blast();
        }
        if (_countDown >= 1) {
            --_countDown;
        } else if (_minutes < 1) {
            co_return;
        }
        // At a whole minute the values stay: the next physics step turns the minute over.
        Tick(BS_SoundManager::kDigitalTick);
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

engine::Routine BS_TimeBombHandler::ClockCountDown() {
    for (;;) {
        // The angle moves in whole multiples of 6, which a float holds exactly, so the test for 0
        // is met: -60 gets there in ten ticks. Blast leaves the angle at 0, and the next test ends
        // the routine.
        if (_rotation.z == 0) {
            Blast();
        }
        if (_rotation.z >= 0) {
            co_return;
        }
        _rotation.z += kTickAngle;
        Tick(BS_SoundManager::kClockTick);
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

void BS_TimeBombHandler::Tick(int slot) {
    if (BS_SoundManager* bank = BS_SoundManager::Inst.Get()) {
        bank->PlaySlot(slot, tickSound);
    }
    bomb_feedback::MediumVibration();
}

void BS_TimeBombHandler::FixedUpdate() {
    if (isClock) {
        // The clock countdown never marks itself started, so the needle follows every step.
        if (!isTimerStart) {
            ShowNeedle();
        }
        return;
    }
    if (isTimerStart && _countDown <= kArmingSeconds) {
        if (_minutes == 0) {
            isTriggered = true;
        }
        // Before the labels are written: a tick that reaches 01:00 shows 00:59 at once, so
        // each whole minute passed on the way down takes a second with it.
        if (_countDown == 0 && _minutes >= 1) {
            _countDown = 59;
            --_minutes;
        }
    }
    ShowDisplay();
}

void BS_TimeBombHandler::ShowNeedle() {
    if (needle) {
        needle->transform().localRotation(_rotation.z);
    }
}

void BS_TimeBombHandler::ShowDisplay() {
    ShowText(countDownSeconds, _countDown, false, _shownSeconds);
    ShowText(countDownMinutes, _minutes, true, _shownMinutes);
}

void BS_TimeBombHandler::ShowText(const engine::Ref<engine::Text>& label, int value, bool colon,
                                  int& shown) {
    // shown is the caller's record for this one field. The -1 set by a reload matches no time, so
    // it forces a write.
    if (!label || value == shown) {
        return;
    }
    // Two digits at least, and short enough to live inside the text without a heap block.
    char digits[8];
    // A value of 5 gives "05" for the seconds and "05:" for the minutes.
    std::snprintf(digits, sizeof digits, colon ? "%02d:" : "%02d", value);
    label->text.assign(digits);
    shown = value;
}

// ---- the blast ----------------------------------------------------------------------------

void BS_TimeBombHandler::Blast() {
    gameObject().SetActive(false);
    GameplayLink::Get().Explode();
    bomb_feedback::ShakeCamera(world(), _camera);
    // Scheduled on the vanished bomb: delayed calls still reach an inactive object.
    Invoke("Reload", kReloadDelay);
    if (BS_SoundManager* bank = BS_SoundManager::Inst.Get()) {
        bank->BlastSound(blastSounds);
    }
    // Unlike the grenade's, a time bomb's blast does not vibrate: its ticks did.
}

void BS_TimeBombHandler::Reload() {
    GameplayLink& screen = GameplayLink::Get();
    screen.ShowPanel(GameplayPanel::TimeBombReload);
    screen.InvokeReloadTimeBombEnable();
    if (BS_SoundManager* bank = BS_SoundManager::Inst.Get()) {
        bank->PlaySlot(BS_SoundManager::kReloadOffered);
    }
}

void BS_TimeBombHandler::BeDestroyed() {
    // The whole object goes, not just this component. BS_GameManager calls this before it spawns a
    // replacement.
    world().Destroy(gameObject());
}
