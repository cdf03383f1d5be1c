#pragma once

namespace engine {
class ComponentRegistry;
}

/// Makes the component types of this folder known to content files and copies.
void RegisterMenusComponents(engine::ComponentRegistry& registry);
