// Feeds one input to the scenario parser as a whole script, and each of its lines to the field
// target parser the runner's print, set and call steps use. The rule checked: a script is
// parsed or refused with a ScenarioError, a target parsed or refused with
// std::invalid_argument, and what is parsed holds together (every repeat matched with its end,
// lines in order, a target read back the same); any other exception, crash or hang is a
// finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "engine/TargetPath.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void CheckSteps(const std::vector<app::ScenarioStep>& steps) {
    using Block = app::StepEntry::Block;
    int line = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const app::ScenarioStep& step = steps[i];
        if (step.line <= line) {
            Broken("step " + std::to_string(i) + " is on line " + std::to_string(step.line) +
                   ", after line " + std::to_string(line));
        }
        line = step.line;
        const Block block = step.entry->block;
        if (block != Block::None) {
            const Block other = block == Block::Opens ? Block::Closes : Block::Opens;
            if (step.match >= steps.size() || steps[step.match].entry->block != other ||
                steps[step.match].match != i || (block == Block::Opens) != (step.match > i)) {
                Broken("the repeat block at step " + std::to_string(i) + " is not matched");
            }
        }
        // Only the steps that name a field or an operation hold a target, never an empty one.
        if (!step.target.text.empty()) {
            if (engine::TargetPath::Parse(step.target.text) != step.target) {
                Broken("the target \"" + step.target.text + "\" reads back otherwise");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CheckSteps(app::ParseScenario(text));
    } catch (const app::ScenarioError&) {
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        try {
            const engine::TargetPath target = engine::TargetPath::Parse(line);
            if (engine::TargetPath::Parse(target.text) != target) {
                Broken("the target \"" + line + "\" reads back otherwise");
            }
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
