/*
 * Sets a flag that nothing here clears and traces every request.
 */
#include "platform/HeadlessScreenSettings.h"

#include "engine/Trace.h"

namespace platform {

void HeadlessScreenSettings::NeverSleep() {
    neverSleeps_ = true;
    trace_.Record("screen", {{"sleep", "never"}});
}

}  // namespace platform
