#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/TargetPath.h"

namespace app {

class StepContext;
struct ScenarioStep;

/// The words of a step's line after the step's own word.
using StepArguments = std::span<const std::string>;

/// One kind of scenario step, whole: its word, its usage, how many arguments it takes, how
/// they are read and what the step does. The kinds stand in the table of ScenarioSteps.h.
struct StepEntry {
    /// How a step takes part in a repeat block, which the runner walks itself.
    enum class Block { None, Opens, Closes };

    const char* name;   // the word that starts the line
    const char* usage;  // as a line with the wrong number of arguments is told
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    /// Reads the arguments into the step; throws std::invalid_argument with the reason. Null
    /// for a step that takes none.
    void (*parse)(StepArguments args, ScenarioStep& step) = nullptr;
    /// Does the step; throws std::invalid_argument (or another runtime error) when it cannot.
    /// Null for the ends of a block.
    void (*run)(StepContext& context, const ScenarioStep& step) = nullptr;
    Block block = Block::None;
    /// The step draws the frame (a run with one counts its first drawn frame as its first).
    bool drawsFrame = false;
};

/// One step of a scenario script: its kind and the values its line gave.
struct ScenarioStep {
    const StepEntry* entry = nullptr;
    int line = 0;
    double seconds = 0;  // the game time the step waits through (wait, hold)
    long frames = 0;     // the frames a frames step runs
    double x = 0;
    double y = 0;
    double z = 0;
    long count = 0;         // a repeat's rounds, a stored setting's value
    std::size_t match = 0;  // Repeat: the index of its End; End: the index of its Repeat
    std::string text;       // key, path, scene name, file or JSON value
    std::string argument;
    engine::TargetPath target;

    std::string_view name() const { return entry->name; }
};

}  // namespace app
