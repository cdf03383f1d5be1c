#pragma once

namespace platform {

/// The phone's screen as the game may ask it to behave.
class ScreenSettings {
public:
    virtual ~ScreenSettings() = default;
    /// The screen never dims or sleeps while the game runs.
    virtual void NeverSleep() = 0;
};

}  // namespace platform
