/*
 * Checks the length, then the amplitude; the first rule broken logs an error and ends the call
 * before the trace or Accepted sees it.
 */
#include "platform/HeadlessVibrator.h"

#include <string>

#include "engine/Log.h"
#include "engine/Trace.h"

namespace platform {

void HeadlessVibrator::Vibrate(long milliseconds, int amplitude, bool cancel) {
    if (milliseconds <= 0) {
        log_.Error("vibration of " + std::to_string(milliseconds) + " ms refused: the length " +
                   "must be positive");
        return;
    }
    // The default lies outside the range, so it is excepted first: -1, 1 and 255 pass, 0 and 256
    // do not.
    if (amplitude != kDefaultAmplitude && (amplitude < 1 || amplitude > 255)) {
        log_.Error("vibration amplitude " + std::to_string(amplitude) +
                   " refused: it must be -1 (the default) or 1..255");
        return;
    }
    if (trace_.Wanted()) {
        trace_.RecordFields("vibrate",
                            {{"ms", milliseconds}, {"amplitude", amplitude}, {"cancel", cancel}});
    }
    Accepted(milliseconds, amplitude);
}

}  // namespace platform
