#pragma once

#include <string>

#include "platform/HeadlessToast.h"

namespace app {

class Overlays;

/// Toasts on the desktop, drawn as Android draws them; each is also recorded as the headless
/// toast does.
class DesktopToast : public platform::HeadlessToast {
public:
    DesktopToast(engine::Trace& trace, Overlays& overlays)
        : HeadlessToast(trace), overlays_(overlays) {}

    void Show(const std::string& text, bool longDuration) override;

private:
    Overlays& overlays_;
};

}  // namespace app
