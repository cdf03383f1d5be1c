#include "app/StartupTimer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ostream>

namespace app {

namespace {

const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
std::atomic<bool> reported{false};

}  // namespace

double StartupTimer::MillisecondsSinceStart() {
    const auto elapsed = std::chrono::steady_clock::now() - kProcessStart;
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

bool StartupTimer::ReportFirstFrame(std::ostream& out) {
    if (reported.exchange(true)) {
        return false;
    }
    out << "first frame after " << std::lround(MillisecondsSinceStart()) << " ms\n";
    out.flush();
    return true;
}

}  // namespace app
