#include "app/ScenarioRunner.h"

#include <stdexcept>

#include "engine/World.h"

namespace app {

ScenarioRunner::ScenarioRunner(engine::World& world, double frameSeconds)
    : context_(world, frameSeconds) {}

void ScenarioRunner::Run(const std::vector<ScenarioStep>& steps) {
    // The repeats being run: where each one's block starts and how many rounds are left.
    struct Round {
        std::size_t repeat;
        long left;
    };
    std::vector<Round> rounds;
    context_.back().Observe();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ScenarioStep& step = steps[i];
        if (context_.quit() || (stopAt_ >= 0 && context_.world().time().time() >= stopAt_)) {
            return;
        }
        if (step.entry->block == StepEntry::Block::Opens) {
            rounds.push_back({i, step.count});
            continue;
        }
        if (step.entry->block == StepEntry::Block::Closes) {
            if (--rounds.back().left > 0) {
                i = rounds.back().repeat;  // the loop's ++i enters the block again
            } else {
                rounds.pop_back();
            }
            continue;
        }
        try {
            RunStep(step);
        } catch (const ScenarioError&) {
            throw;
        } catch (const std::exception& e) {
            throw ScenarioError(step.line, e.what());
        }
        // The scenes a step passed through, for a back press on a screen without a back button.
        context_.back().Observe();
    }
}

void ScenarioRunner::RunStep(const ScenarioStep& step) {
    step.entry->run(context_, step);
}

}  // namespace app
