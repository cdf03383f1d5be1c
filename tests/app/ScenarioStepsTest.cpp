/*
 * Checks the table of scenario steps against the groups it is built from, then uses each entry's
 * own limits to provoke the parser and compare the reason it gives. The last test builds small
 * tables of its own to show how a repeated word is refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/Scenario.h"
#include "app/ScenarioSteps.h"

using app::StepEntry;

namespace {

// Any exception other than ScenarioError passes through and fails the calling test.
std::string ReasonFor(const std::string& line) {
    try {
        app::ParseScenario(line);
    } catch (const app::ScenarioError& e) {
        return e.reason();
    }
    return "accepted";
}

}  // namespace

TEST(ScenarioSteps, EveryEntryHoldsTogether) {
    // Every group is in the table, each entry found by its own word.
    std::size_t listed = 0;
    for (auto group : {app::TimeSteps(), app::InputSteps(), app::AppSteps(), app::FieldSteps(),
                       app::AdSteps(), app::ScreenshotSteps()}) {
        for (const StepEntry& entry : group) {
            // Compares addresses, so a copy of the entry or a namesake from another group fails.
            EXPECT_EQ(app::ScenarioSteps().Find(entry.name), &entry) << entry.name;
            ++listed;
        }
    }
    // Equal counts mean the table holds nothing from outside these six groups; a new group has to
    // join the list above.
    EXPECT_EQ(app::ScenarioSteps().all().size(), listed);
    for (const StepEntry* entry : app::ScenarioSteps().all()) {
        const std::string name = entry->name;
        const std::string usage = entry->usage;
        SCOPED_TRACE(name);
        // The usage a wrong line is told starts with the word itself.
        EXPECT_EQ(usage.rfind(name, 0), 0u);
        // The prefix check alone would let "nodding" pass as the usage of "nod".
        EXPECT_TRUE(usage.size() == name.size() || usage[name.size()] == ' ');
        EXPECT_LE(entry->minArgs, entry->maxArgs);
        // A step that takes words reads them; only the ends of a block are walked, not run.
        EXPECT_EQ(entry->parse == nullptr, entry->maxArgs == 0);
        EXPECT_EQ(entry->run == nullptr, entry->block != StepEntry::Block::None);
    }
    EXPECT_EQ(app::ScenarioSteps().Find("jump"), nullptr);
}

TEST(ScenarioSteps, ALineWithTooFewOrTooManyWordsIsToldTheUsageOfItsStep) {
    for (const StepEntry* entry : app::ScenarioSteps().all()) {
        const std::string name = entry->name;
        const std::string expected = "expected \"" + std::string(entry->usage) + "\"";
        std::string line = name;
        // Runs maxArgs + 1 times, one word too many: a limit of 2 gives "name 1 1 1".
        for (std::size_t i = 0; i <= entry->maxArgs; ++i) {
            line += " 1";
        }
        EXPECT_EQ(ReasonFor(line), expected) << line;
        if (entry->minArgs > 0) {
            EXPECT_EQ(ReasonFor(name), expected) << name;
        }
    }
}

TEST(ScenarioSteps, TwoEntriesWithOneWordAreRefused) {
    const StepEntry first[] = {{.name = "nod", .usage = "nod"}};
    const StepEntry second[] = {{.name = "wink", .usage = "wink"}, {.name = "nod", .usage = "nod"}};
    try {
        app::StepTable table{first, second};
        FAIL() << "two nods were taken";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "two scenario steps are called \"nod\"");
    }
    // The second array alone is accepted, so the clash came from combining both.
    const app::StepTable table{second};
    EXPECT_EQ(table.Find("nod"), &second[1]);
    EXPECT_EQ(table.all().size(), 2u);
}
