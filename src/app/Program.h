#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct CommandLine;

/// How a host with a window plays the game; returns the exit code.
using WindowRun = std::function<int(const CommandLine& line, std::ostream& err)>;

/// The exit code of a program that was asked for a window and has no way to open one.
constexpr int kExitNoDisplay = 3;

/// The executable: reads the arguments (without the program name), then runs the game in a
/// window (through `window`; a host without one says so and returns kExitNoDisplay) or a
/// scenario headless. Returns the exit code: 2 for arguments it cannot use (the message and
/// --help's text on `err`), otherwise what the window or the headless run returns.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const WindowRun& window = {});

}  // namespace app
