#pragma once

#include <iosfwd>

namespace app {

/// How long the game takes to show something: from the start of the process (as the kernel
/// records it, so exec and the loading of the libraries count; to the tick of the kernel's
/// clock, 10 ms on most machines) to the first frame. Where that record cannot be read, from
/// when the program's own data was set up, just before main.
class StartupTimer {
public:
    static double MillisecondsSinceStart();
    /// Prints "first frame after N ms" on `out`, the first time only; later calls do nothing.
    /// Answers whether it printed.
    static bool ReportFirstFrame(std::ostream& out);
};

}  // namespace app
