#pragma once

#include <iosfwd>

namespace app {

/// How long the game takes to show something: from the start of the process (when the
/// program's own data is set up, just before main) to the first frame.
class StartupTimer {
public:
    static double MillisecondsSinceStart();
    /// Prints "first frame after N ms" on `out`, the first time only; later calls do nothing.
    /// Answers whether it printed.
    static bool ReportFirstFrame(std::ostream& out);
};

}  // namespace app
