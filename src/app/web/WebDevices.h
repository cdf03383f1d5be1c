#pragma once

#include <string>

#include "platform/HeadlessFlashlightBridge.h"
#include "platform/HeadlessScreenSettings.h"
#include "platform/HeadlessToast.h"
#include "platform/HeadlessVibrator.h"

namespace app {

class Overlays;

/// The phone's motor in a browser: navigator.vibrate for each call the headless vibrator
/// accepts (and records). A browser without vibration feels nothing; the game plays on.
class WebVibrator : public platform::HeadlessVibrator {
public:
    WebVibrator(engine::Trace& trace, engine::Log& log) : HeadlessVibrator(trace, log) {}

    void Vibrate(long milliseconds, int amplitude, bool cancel) override;
};

/// The camera torch in a browser: a camera track's torch where the page has one (asked for on
/// the first use), otherwise the lit torch the desktop draws at the top of the picture.
class WebFlashlightBridge : public platform::HeadlessFlashlightBridge {
public:
    WebFlashlightBridge(engine::Trace& trace, engine::Log& log, Overlays& overlays)
        : HeadlessFlashlightBridge(trace, log), overlays_(overlays) {}

    void CallStatic(const std::string& method, const std::string& activity) override;
    /// The page found out whether it has a camera torch (it asks the camera on the first use,
    /// which answers later).
    void CameraTorchFound(bool found);

private:
    void Show();

    Overlays& overlays_;
    bool camera_ = false;
};

/// Toasts as the page's own overlay, each also recorded as the headless toast does.
class WebToast : public platform::HeadlessToast {
public:
    explicit WebToast(engine::Trace& trace) : HeadlessToast(trace) {}

    void Show(const std::string& text, bool longDuration) override;
};

/// The screen kept awake through the browser's Wake Lock, where it has one.
class WebScreenSettings : public platform::HeadlessScreenSettings {
public:
    explicit WebScreenSettings(engine::Trace& trace) : HeadlessScreenSettings(trace) {}

    void NeverSleep() override;
};

}  // namespace app
