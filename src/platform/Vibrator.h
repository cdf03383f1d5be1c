#pragma once

namespace platform {

/// The phone's vibration motor.
class Vibrator {
public:
    /// Android's own amplitude, whatever the motor's strength.
    static constexpr int kDefaultAmplitude = -1;

    virtual ~Vibrator() = default;
    /// Vibrates once for `milliseconds` at `amplitude` (kDefaultAmplitude, or 1..255); with
    /// `cancel`, a vibration in progress is cut first.
    virtual void Vibrate(long milliseconds, int amplitude, bool cancel) = 0;
};

}  // namespace platform
