#include "app/DesktopToast.h"

#include "app/Overlays.h"

namespace app {

void DesktopToast::Show(const std::string& text, bool longDuration) {
    HeadlessToast::Show(text, longDuration);
    overlays_.ShowToast(text, longDuration);
}

}  // namespace app
