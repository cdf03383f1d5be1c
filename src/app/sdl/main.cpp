/*
 * Hands the arguments, without the program's name, to RunProgram, along with a callback that
 * builds and runs the desktop app from a command line.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/sdl/DesktopApp.h"

int main(int argc, char** argv) {
    return app::RunProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                           [](const app::CommandLine& line, std::ostream& err) {
                               app::DesktopApp desktop(line);
                               return desktop.Run(err);
                           });
}
