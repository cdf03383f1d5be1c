/*
 * Parses the arguments, then hands the run to either the window or the headless runner, whose
 * result becomes the exit code; a bad argument ends it with 2 first.
 */
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopApp.h"
#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
    app::CommandLine line;
    try {
        line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "error: " << e.what() << "\n" << app::Usage();
        return 2;
    }
    if (line.help) {
        std::cout << app::Usage();
        return 0;
    }
    // One of these three is enough to go headless: a screenshot without a scenario opens no
    // window.
    if (line.scenario.empty() && line.screenshot.empty() && line.audioOut.empty()) {
        app::DesktopApp desktop(line);
        return desktop.Run(std::cerr);
    }
    return app::RunHeadless(line, std::cout, std::cerr);
}
