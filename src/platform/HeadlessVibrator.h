#pragma once

#include "platform/Vibrator.h"

namespace engine {
class Log;
class Trace;
}  // namespace engine

namespace platform {

/// Records each vibration to the trace as "vibrate" {"ms", "amplitude", "cancel"}. A call the
/// phone would refuse (no length, or an amplitude other than the default or 1..255) is an
/// error in the log and is not recorded, so tests catch it before a phone does.
class HeadlessVibrator : public Vibrator {
public:
    HeadlessVibrator(engine::Trace& trace, engine::Log& log) : trace_(trace), log_(log) {}

    void Vibrate(long milliseconds, int amplitude, bool cancel) override;

protected:
    /// Called for each vibration the phone would run, after it is recorded: what a host shows
    /// or does for it (the motor, a picture of it) starts here.
    virtual void Accepted(long /*milliseconds*/, int /*amplitude*/) {}

private:
    engine::Trace& trace_;
    engine::Log& log_;
};

}  // namespace platform
