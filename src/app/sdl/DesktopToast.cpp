/*
 * Records a toast through the headless base, then queues it for drawing.
 */
#include "app/sdl/DesktopToast.h"

#include "app/sdl/Overlays.h"

namespace app {

void DesktopToast::Show(const std::string& text, bool longDuration) {
    HeadlessToast::Show(text, longDuration);
    overlays_.ShowToast(text, longDuration);
}

}  // namespace app
