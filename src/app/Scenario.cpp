/*
 * Turns scenario text into a flat list of steps ready to run. Each line is split into words,
 * matched to its kind in the step table, filled in by that kind's own reader, linked to its
 * partner when it opens or closes a repeat, and added to a running cost. The helpers throw
 * std::invalid_argument without knowing the line; the parse loop adds the number and throws
 * ScenarioError instead.
 */
#include "app/Scenario.h"

#include <cctype>
#include <sstream>

#include "app/ScenarioSteps.h"
#include "engine/QuotedWord.h"

namespace app {

namespace {

// What a whole run may take, repeats multiplied out: a day of game time (waits and holds), a
// day of frames at 60 a second, and steps enough for a day of one-frame taps. Nested repeats
// multiply, so without these a few short lines could ask for a run that never ends.
constexpr double kMostTotalSeconds = 86400;
constexpr double kMostTotalFrames = 86400.0 * 60;
constexpr double kMostTotalSteps = 86400.0 * 60;

// Adds up what the steps will cost when run; throws at the first step that goes past a bound.
class RunCost {
public:
    void Add(const ScenarioStep& step) {
        // The product of the counts of the repeats still open: a wait of 2 seconds in a repeat of
        // 5 inside a repeat of 10 runs 50 times and adds 100 seconds.
        const double times = times_.empty() ? 1 : times_.back();
        steps_ += times;
        seconds_ += times * step.seconds;
        frames_ += times * static_cast<double>(step.frames);
        if (step.entry->block == StepEntry::Block::Opens) {
            // Pushed after the repeat itself is counted, so that line costs its outer rate, while
            // the matching end is counted at the inner rate before the pop.
            times_.push_back(times * static_cast<double>(step.count));
        } else if (step.entry->block == StepEntry::Block::Closes && !times_.empty()) {
            times_.pop_back();
        }
        if (steps_ > kMostTotalSteps) {
            throw std::invalid_argument("the scenario would run more than " +
                                        Whole(kMostTotalSteps) + " steps (repeats multiplied out)");
        }
        if (seconds_ > kMostTotalSeconds) {
            throw std::invalid_argument("the scenario would wait more than " +
                                        Whole(kMostTotalSeconds) +
                                        " s of game time (repeats multiplied out)");
        }
        if (frames_ > kMostTotalFrames) {
            throw std::invalid_argument("the scenario would run more than " +
                                        Whole(kMostTotalFrames) +
                                        " frames in frames steps (repeats multiplied out)");
        }
    }

private:
    static std::string Whole(double value) { return std::to_string(static_cast<long>(value)); }

    std::vector<double> times_;  // how often a step inside each open repeat runs
    double steps_ = 0;
    double seconds_ = 0;
    double frames_ = 0;
};

std::vector<std::string> Tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // Checked only where a word would start, so a # inside a bare word or between quotes stays
        // part of the text.
        if (line[i] == '#') {
            break;
        }
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                throw std::invalid_argument("a quote is not closed");
            }
            // An empty pair of quotes gives an empty word that still counts as an argument, and
            // text right after the closing quote starts a new word.
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

ScenarioStep ParseStep(const std::vector<std::string>& words) {
    const StepEntry* entry = ScenarioSteps().Find(words[0]);
    if (!entry) {
        throw std::invalid_argument("unknown step " + engine::QuotedWord(words[0]));
    }
    const std::size_t args = words.size() - 1;
    if (args < entry->minArgs || args > entry->maxArgs) {
        throw std::invalid_argument("expected \"" + std::string(entry->usage) + "\"");
    }
    ScenarioStep step;
    step.entry = entry;
    if (entry->parse) {
        entry->parse(StepArguments(words).subspan(1), step);
    }
    return step;
}

}  // namespace

std::vector<ScenarioStep> ParseScenario(std::istream& in) {
    std::vector<ScenarioStep> steps;
    std::vector<std::size_t> open;  // the repeats not yet closed
    RunCost cost;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so errors name the line as it stands in the
        // text.
        ++number;
        try {
            const auto words = Tokenize(line);
            if (words.empty()) {
                continue;
            }
            ScenarioStep step = ParseStep(words);
            step.line = number;
            if (step.entry->block == StepEntry::Block::Opens) {
                open.push_back(steps.size());
            } else if (step.entry->block == StepEntry::Block::Closes) {
                if (open.empty()) {
                    throw std::invalid_argument("\"end\" without a \"repeat\"");
                }
                step.match = open.back();
                // This end is stored below at index steps.size(), so the repeat can already point
                // to it. For wait, repeat, tap, end the repeat at 1 gets match 3 and the end gets
                // match 1.
                steps[open.back()].match = steps.size();
                open.pop_back();
            }
            cost.Add(step);
            steps.push_back(std::move(step));
        } catch (const std::invalid_argument& e) {
            throw ScenarioError(number, e.what());
        }
    }
    // The runner relies on balanced blocks. With several repeats left open, the innermost is the
    // one reported.
    if (!open.empty()) {
        throw ScenarioError(steps[open.back()].line, "this \"repeat\" has no \"end\"");
    }
    return steps;
}

std::vector<ScenarioStep> ParseScenario(const std::string& text) {
    std::istringstream in(text);
    return ParseScenario(in);
}

}  // namespace app
