#include "app/GameRegistry.h"

#include "engine/ComponentRegistry.h"

namespace app {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // Each game folder adds its components here as it grows.
    (void)registry;
}

}  // namespace app
