#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

/// Registers the component types of every game folder, so content files can name them.
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// A new game is a new run, as a fresh start of the app is: the flags the game keeps for a
/// whole run (the first visit to the main menu, the gameplay screen's modes, the item picked)
/// take their start values again, so a second game in one process plays as the first did.
void StartNewRun();

}  // namespace app
