/*
 * Reports on the first Render call; done_ silences every later one.
 */
#include "app/FirstFrameReport.h"

#include "app/StartupTimer.h"

namespace app {

void FirstFrameReport::Render() {
    if (!done_) {
        done_ = true;
        StartupTimer::ReportFirstFrame(out_);
    }
}

}  // namespace app
