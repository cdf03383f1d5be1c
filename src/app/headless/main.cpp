#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

// The game without a window: scenarios, screenshots and sound files only. It is the same
// program on every machine it builds for (WebAssembly under Node among them), so their
// traces can be compared byte for byte.
int main(int argc, char** argv) {
    return app::RunProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
