/*
 * Checks the method name before touching any state, then updates the torch and records the call.
 */
#include "platform/HeadlessFlashlightBridge.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace platform {

void HeadlessFlashlightBridge::CallStatic(const std::string& method, const std::string& activity) {
    if (method != "on" && method != "off") {
        log_.Error("the flashlight plugin has no static method \"" + method + "\"");
        return;
    }
    lit_ = method == "on";
    // lit_ is already set here, so the torch's state stays right when no trace is wanted.
    if (!trace_.Wanted()) {
        return;
    }
    trace_.Record("flashlight", {{"method", method}, {"activity", activity}});
}

}  // namespace platform
