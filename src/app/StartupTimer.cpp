#include "app/StartupTimer.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace app {

namespace {

// When the program's own data was set up: the start when the kernel's is not to be had.
const std::chrono::steady_clock::time_point kDataSetUp = std::chrono::steady_clock::now();
std::atomic<bool> reported{false};

// Milliseconds since the kernel started this process (exec and the loading of its libraries
// included), from /proc/self/stat's start time in clock ticks after boot; negative when it
// cannot be read.
double KernelMillisecondsSinceStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name may hold spaces and brackets: the fields after it follow the last ')'.
    const std::size_t close = stat.rfind(')');
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (close == std::string::npos || ticksPerSecond <= 0 ||
        ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1;
    }
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // After the name: state is field 3, the start time field 22.
    for (int number = 3; number < 22 && fields >> field; ++number) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) {
        return -1;
    }
    const double started =
        static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
    const double nowMs =
        static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - started;
}

}  // namespace

double StartupTimer::MillisecondsSinceStart() {
    const double sinceExec = KernelMillisecondsSinceStart();
    if (sinceExec >= 0) {
        return sinceExec;
    }
    const auto elapsed = std::chrono::steady_clock::now() - kDataSetUp;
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
