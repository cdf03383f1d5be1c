/*
 * Defines the scenario words that let game time pass or repeat a block of steps. For wait and
 * frames, parse checks the word and stores the number in the step, and run later drives the world
 * with it through StepContext. A bad number therefore throws at parsing, and run relies on the
 * range already checked. The words repeat and end have no run of their own; they mark where a
 * block opens and closes.
 */
#include <stdexcept>
#include <string>

#include "app/ScenarioSteps.h"
#include "app/StepContext.h"
#include "app/StepWords.h"

namespace app {

namespace {

// Bounds frames, not time: 3600000 frames last an hour at 1 ms each, longer with longer frames.
constexpr long kMostFrames = 3600L * 1000;
// Enough for a day of play in short cycles.
constexpr long kMostRepeats = 1000000;

const StepEntry kTimeSteps[] = {
    {.name = "wait",
     .usage = "wait SECONDS",
     .minArgs = 1,
     .maxArgs = 1,
     .parse =
         [](StepArguments args, ScenarioStep& step) {
             // Negative times are refused here, so only the upper bound is left to check; exactly
             // 3600 passes.
             step.seconds = NonNegative(args[0], "the time");
             if (step.seconds > kLongestWait) {
                 throw std::invalid_argument("a wait lasts at most an hour");
             }
         },
     .run = [](StepContext& context, const ScenarioStep& step) { context.Advance(step.seconds); }},
    {.name = "frames",
     .usage = "frames COUNT",
     .minArgs = 1,
     .maxArgs = 1,
     .parse =
         [](StepArguments args, ScenarioStep& step) {
             step.frames = WholeNumber(args[0], "the frame count");
             if (step.frames < 1 || step.frames > kMostFrames) {
                 throw std::invalid_argument("the frame count must be from 1 to an hour of frames");
             }
         },
     .run =
         [](StepContext& context, const ScenarioStep& step) {
             for (long i = 0; i < step.frames; ++i) {
                 context.Frame();
             }
         }},
    // The steps up to the matching "end", COUNT times; blocks may nest.
    {.name = "repeat",
     .usage = "repeat COUNT",
     .minArgs = 1,
     .maxArgs = 1,
     .parse =
         [](StepArguments args, ScenarioStep& step) {
             step.count = WholeNumber(args[0], "the count");
             if (step.count < 1 || step.count > kMostRepeats) {
                 throw std::invalid_argument("a repeat runs from 1 to " +
                                             std::to_string(kMostRepeats) + " times");
             }
         },
     .block = StepEntry::Block::Opens},
    {.name = "end", .usage = "end", .block = StepEntry::Block::Closes},
};

}  // namespace

// The span points at a static table, so it stays valid for the whole run.
std::span<const StepEntry> TimeSteps() {
    return kTimeSteps;
}

}  // namespace app
