#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

/// Registers the component types of every game folder, so content files can name them.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace app
