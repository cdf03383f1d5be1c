#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"

/// The vibration service: three fixed lengths handed to the phone's vibrator while the stored
/// "Vibration" setting allows. The first instance serves the whole run.
class HapticsManager : public engine::Component {
    ENGINE_COMPONENT(HapticsManager)
public:
    static engine::Ref<HapticsManager> inst;

    static constexpr long kShortMs = 75;
    static constexpr long kMediumMs = 50;
    static constexpr long kHeavyMs = 100;

    static void Describe(engine::Describer& d);
    void Awake() override;

    /// The short vibration of a press, when the stored toggle allows it.
    static void ShortHaptics();

    /// True exactly when the stored "Vibration" (1 when absent) equals 1.
    bool IsVibrationOn() const;
    void DoHaptics_Short();
    void DoHaptics_Medium();
    void DoHaptics_Heavy();

private:
    void Vibrate(long milliseconds);
};
