#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

/// Runs a scenario headless: prints the trace as JSON lines on `out` while it runs and errors
/// on `err`. Returns the exit code: 0 when the scenario ran to its end, 1 when a step failed,
/// 2 when the game could not start (broken content, bad scenario file, stored settings).
int RunHeadless(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app
