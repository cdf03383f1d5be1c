#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ScenarioStep.h"

namespace app {

/// A scenario line that cannot be run: its number and the reason.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason),
          line_(line),
          reason_(reason) {}
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    int line_;
    std::string reason_;
};

/// Parses a scenario: one step a line, "#" starts a comment, blank lines are skipped, a
/// double-quoted word may hold spaces; "repeat COUNT" ... "end" blocks may nest. Throws
/// ScenarioError for the first bad line (a repeat left open is reported at its own line).
std::vector<ScenarioStep> ParseScenario(std::istream& in);
std::vector<ScenarioStep> ParseScenario(const std::string& text);

}  // namespace app
