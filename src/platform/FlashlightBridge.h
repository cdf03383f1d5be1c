#pragma once

#include <string>

namespace platform {

/// The camera-flashlight plugin, reached through the phone's Java bridge: a class with the
/// static methods "on" and "off", each taking the current activity.
class FlashlightBridge {
public:
    virtual ~FlashlightBridge() = default;
    /// Calls the plugin's static `method` with `activity` as its single argument.
    virtual void CallStatic(const std::string& method, const std::string& activity) = 0;
    /// The activity the game runs in, as the phone engine's player class holds it.
    virtual std::string CurrentActivity() const = 0;
};

}  // namespace platform
