#pragma once

namespace engine {
class ComponentRegistry;
}

/// Makes the component types of this folder known to content files and copies.
void RegisterBombsComponents(engine::ComponentRegistry& registry);
/// Lets the runner print and set the bombs' process-wide fields.
void RegisterBombsStatics();
