/*
 * Passes a torch call to the headless bridge, then hands the lit() read afterwards to the
 * overlays.
 */
#include "app/sdl/DesktopFlashlightBridge.h"

#include "app/sdl/Overlays.h"

namespace app {

void DesktopFlashlightBridge::CallStatic(const std::string& method, const std::string& activity) {
    HeadlessFlashlightBridge::CallStatic(method, activity);
    overlays_.SetTorch(lit());
}

}  // namespace app
