#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// The executable: reads the arguments (without the program name), then runs the game in a
/// window or a scenario headless. Returns the exit code: 2 for arguments it cannot use (the
/// message and --help's text on `err`), otherwise what the window or the headless run returns.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
