/*
 * Turns the arguments into one of four outcomes: a usage error, the help text, a windowed game or
 * a headless run.
 */
#include "app/Program.h"

#include <ostream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

namespace app {

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const WindowRun& window) {
    CommandLine line;
    try {
        line = ParseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        err << "error: " << e.what() << "\n" << Usage();
        return 2;
    }
    if (line.help) {
        out << Usage();
        return 0;
    }
    // Asking for a scenario, a screenshot or audio output is enough to go headless, even on a host
    // that has a window.
    if (line.scenario.empty() && line.screenshot.empty() && line.audioOut.empty()) {
        if (!window) {
            err << "no display: run the game headless with --scenario FILE, see --help\n";
            return kExitNoDisplay;
        }
        return window(line, err);
    }
    return RunHeadless(line, out, err);
}

}  // namespace app
