#pragma once

namespace engine {
class ComponentRegistry;
}

/// Makes the gun components known to content files and copies.
void RegisterFirearmsComponents(engine::ComponentRegistry& registry);
