#pragma once

namespace engine {

class ComponentRegistry;

/// Adds AudioSource, ParticleSystem, Animator and SpriteRenderer to the registry, so content
/// files can name them and copies can be made of them.
void RegisterPresentationComponents(ComponentRegistry& registry);

}  // namespace engine
