#pragma once

#include <string>
#include <utility>

#include "platform/FlashlightBridge.h"

namespace engine {
class Log;
class Trace;
}  // namespace engine

namespace platform {

/// Keeps the torch's state and records each plugin call as "flashlight" {"method",
/// "activity"}. The plugin has only "on" and "off": any other name is an error in the log and
/// changes nothing, as a missing Java method would.
class HeadlessFlashlightBridge : public FlashlightBridge {
public:
    HeadlessFlashlightBridge(engine::Trace& trace, engine::Log& log,
                             std::string activity = "MainActivity")
        : trace_(trace), log_(log), activity_(std::move(activity)) {}

    void CallStatic(const std::string& method, const std::string& activity) override;
    std::string CurrentActivity() const override { return activity_; }

    /// The torch shines: lit by "on", dark again after "off".
    bool lit() const { return lit_; }

private:
    engine::Trace& trace_;
    engine::Log& log_;
    std::string activity_;
    bool lit_ = false;
};

}  // namespace platform
