/*
 * Gathers the groups of step kinds into one table, built on first use, and finds a kind by its
 * word.
 */
#include "app/ScenarioSteps.h"

#include <stdexcept>
#include <string>

namespace app {

StepTable::StepTable(std::initializer_list<std::span<const StepEntry>> groups) {
    for (std::span<const StepEntry> group : groups) {
        for (const StepEntry& entry : group) {
            // Both containers keep addresses, and the keys view the entries' own names, so the
            // arrays behind the groups must outlive the table.
            if (!byName_.emplace(entry.name, &entry).second) {
                throw std::logic_error(std::string("two scenario steps are called \"") +
                                       entry.name + "\"");
            }
            all_.push_back(&entry);
        }
    }
}

const StepEntry* StepTable::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const StepTable& ScenarioSteps() {
    static const StepTable table{TimeSteps(),  InputSteps(), AppSteps(),
                                 FieldSteps(), AdSteps(),    ScreenshotSteps()};
    return table;
}

}  // namespace app
