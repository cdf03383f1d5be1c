#include "app/web/WebDevices.h"

#include "app/sdl/Overlays.h"
#include "app/web/WebPage.h"

namespace app {

void WebVibrator::Vibrate(long milliseconds, int amplitude, bool cancel) {
    HeadlessVibrator::Vibrate(milliseconds, amplitude, cancel);
    // Only what a phone accepts runs the motor (the headless vibrator says why it refuses the
    // rest). Counting trace entries would not tell: the page keeps only the recent ones. A
    // browser has no amplitude: the motor's own strength it is.
    const bool accepted = milliseconds > 0 &&
                          (amplitude == kDefaultAmplitude || (amplitude >= 1 && amplitude <= 255));
    if (accepted) {
        web::Vibrate(milliseconds);
    }
}

void WebFlashlightBridge::CallStatic(const std::string& method, const std::string& activity) {
    HeadlessFlashlightBridge::CallStatic(method, activity);
    camera_ = web::CameraTorch(lit());
    Show();
}

void WebFlashlightBridge::CameraTorchFound(bool found) {
    camera_ = found && web::CameraTorch(lit());
    Show();
}

void WebFlashlightBridge::Show() {
    overlays_.SetTorch(lit() && !camera_);
}

void WebToast::Show(const std::string& text, bool longDuration) {
    HeadlessToast::Show(text, longDuration);
    web::ShowToast(text, longDuration);
}

void WebScreenSettings::NeverSleep() {
    HeadlessScreenSettings::NeverSleep();
    web::KeepAwake();
}

}  // namespace app
