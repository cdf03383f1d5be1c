#pragma once

#include <string>

#include "platform/HeadlessFlashlightBridge.h"

namespace app {

class Overlays;

/// The camera torch on the desktop: a lit torch at the top of the picture while it is on.
/// Calls are checked and recorded as the headless bridge does.
class DesktopFlashlightBridge : public platform::HeadlessFlashlightBridge {
public:
    DesktopFlashlightBridge(engine::Trace& trace, engine::Log& log, Overlays& overlays)
        : HeadlessFlashlightBridge(trace, log), overlays_(overlays) {}

    void CallStatic(const std::string& method, const std::string& activity) override;

private:
    Overlays& overlays_;
};

}  // namespace app
