#pragma once

#include "platform/ScreenSettings.h"

namespace engine {
class Trace;
}

namespace platform {

/// Records "screen" {"sleep": "never"} when asked to keep the screen on.
class HeadlessScreenSettings : public ScreenSettings {
public:
    explicit HeadlessScreenSettings(engine::Trace& trace) : trace_(trace) {}

    void NeverSleep() override;
    bool neverSleeps() const { return neverSleeps_; }

private:
    engine::Trace& trace_;
    bool neverSleeps_ = false;
};

}  // namespace platform
