#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "app/ScenarioStep.h"

namespace app {

/// The kinds of scenario step by their words, gathered from groups of entries.
class StepTable {
public:
    /// Throws std::logic_error when two entries share a word.
    explicit StepTable(std::initializer_list<std::span<const StepEntry>> groups);

    /// The kind a line's first word names; nullptr for none.
    const StepEntry* Find(std::string_view name) const;
    /// Every kind, group by group in the order given.
    const std::vector<const StepEntry*>& all() const { return all_; }

private:
    std::vector<const StepEntry*> all_;
    std::map<std::string_view, const StepEntry*> byName_;
};

/// Every step a scenario may use.
const StepTable& ScenarioSteps();

// The groups of the table, a file each. A new kind of step is one entry in its group.
std::span<const StepEntry> TimeSteps();   // wait, frames, repeat ... end
std::span<const StepEntry> InputSteps();  // press, move, release, hold, tap, shake, tilt, click
std::span<const StepEntry> AppSteps();    // load, pause, resume, back
std::span<const StepEntry> FieldSteps();  // setpref, getpref, print, set, call
std::span<const StepEntry> AdSteps();     // ad, offline, online
std::span<const StepEntry> ScreenshotSteps();  // screenshot

}  // namespace app
