#pragma once

#include <memory>
#include <vector>

#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Text.h"

/// A time bomb: the player sets a delay with its buttons and starts it; it ticks once a second
/// with a click and a medium vibration, and at zero it vanishes in a blast that shakes the
/// camera. Two seconds later the gameplay screen offers its reload button.
///
/// Two designs, by `isClock`:
///   digital: a minutes and a seconds field, set in steps of 5 s up to 60:00;
///   clock:   a needle on a dial, set in steps of 30 degrees (5 s each) up to a full turn.
/// Both start at 10 s after a reload.
class BS_TimeBombHandler : public engine::Component {
    ENGINE_COMPONENT(BS_TimeBombHandler)
public:
    /// The bomb reloaded last; the gameplay screen's reload and leave buttons act on it.
    static engine::Ref<BS_TimeBombHandler> Inst;

    int itemIndex = 0;
    WeaponType itemType{};
    engine::Ref<engine::GameObject> needle;
    /// The setting and start buttons, hidden once the countdown starts.
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::Text> countDownSeconds;
    engine::Ref<engine::Text> countDownMinutes;
    bool isClock = false;
    /// The bomb's own tick and blasts; without them it ticks and blasts with the bank's.
    std::shared_ptr<const engine::AudioClip> tickSound;
    std::vector<std::shared_ptr<const engine::AudioClip>> blastSounds;

    /// The digital countdown has started.
    bool isTimerStart = false;
    /// The digital countdown is in its last three seconds: zero now means the blast.
    bool isTriggered = false;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void FixedUpdate() override;

    /// Back to the settable state at 10 s, shown, with the gameplay screen's bomb panel.
    void _reloadBomb();
    void AddTime();
    void DecreaseTime();
    void StartCountDown();
    void AddClockTime();
    void DecreaseClockTime();
    void StartClockCountDown();
    void Blast();
    /// Offers the reload button; runs two seconds after the blast.
    void Reload();
    void BeDestroyed();

    int countDown() const { return _countDown; }
    int minutes() const { return _minutes; }
    /// The needle's angle about the screen axis: 0 or below, -6 degrees a second of time left.
    float needleAngle() const { return _rotation.z; }

private:
    engine::Routine CountDown();
    engine::Routine ClockCountDown();
    /// One second gone: the tick on its slot of the bank and a medium vibration.
    void Tick(int slot);
    void ShowNeedle();
    /// Writes both fields of the digital display as they read now.
    void ShowDisplay();
    void ShowText(const engine::Ref<engine::Text>& label, int value, bool colon, int& shown);

    engine::Ref<engine::GameObject> _camera;
    int _countDown = 0;
    int _minutes = 0;
    engine::Vector3 _rotation;
    // What the fields show, so a physics step that changes nothing writes nothing.
    int _shownSeconds = -1;
    int _shownMinutes = -1;
};
