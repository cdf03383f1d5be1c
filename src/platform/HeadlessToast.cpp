/*
 * Turns each toast request into one trace record and keeps no state.
 */
#include "platform/HeadlessToast.h"

#include "engine/Trace.h"

namespace platform {

void HeadlessToast::Show(const std::string& text, bool longDuration) {
    trace_.Record("toast", {{"text", text}, {"long", longDuration}});
}

}  // namespace platform
