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

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

bool SameTarget(const app::FieldTarget& a, const app::FieldTarget& b) {
    return a.kind == b.kind && a.objectPath == b.objectPath && a.component == b.component &&
           a.field == b.field && a.text == b.text;
}

void CheckSteps(const std::vector<app::ScenarioStep>& steps) {
    using K = app::ScenarioStep::Kind;
    int line = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const app::ScenarioStep& step = steps[i];
        if (step.line <= line) {
            Broken("step " + std::to_string(i) + " is on line " + std::to_string(step.line) +
                   ", after line " + std::to_string(line));
        }
        line = step.line;
        if (step.kind == K::Repeat || step.kind == K::End) {
            const K other = step.kind == K::Repeat ? K::End : K::Repeat;
            if (step.match >= steps.size() || steps[step.match].kind != other ||
                steps[step.match].match != i || (step.kind == K::Repeat) != (step.match > i)) {
                Broken("the repeat block at step " + std::to_string(i) + " is not matched");
            }
        }
        if (step.kind == K::Print || step.kind == K::Set || step.kind == K::Call) {
            if (!SameTarget(app::ParseFieldTarget(step.target.text), step.target)) {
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
            const app::FieldTarget target = app::ParseFieldTarget(line);
            if (!SameTarget(app::ParseFieldTarget(target.text), target)) {
                Broken("the target \"" + line + "\" reads back otherwise");
            }
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
