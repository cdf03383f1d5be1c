#pragma once

namespace engine {
class ComponentRegistry;
}

/// Makes the component types of this folder known to content files and copies.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);

/// Names the process-wide fields of the gameplay scene ("MS_GameManger.GunId", ...) so the
/// runner can print and set them.
void RegisterGameplayStatics();
