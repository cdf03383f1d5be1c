#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

/// Runs a scenario headless: prints the trace as JSON lines on `out` while it runs and errors
/// on `err`. Returns the exit code: 0 when the scenario ran to its end, 1 when a step failed
/// or a screenshot or the sound file could not be written during the run, 2 when the game
/// could not start (broken content, bad scenario file, stored settings, a sound file that
/// cannot be opened).
int RunHeadless(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app
